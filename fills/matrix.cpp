// The tile (matrix) fill: the default tile, copies and release, and the tiled image.
#include <string.h>
#include <algorithm>
#include <vector>
#include "fillstyles.h"
#include "config.h"
#include "convert.h"
#include "dibrows.h"
#include "datapaths.h"
#include "globals.h"
#include "imagefile.h"
#include "imageutil.h"
#include "resource.h"

// The tile named by MatrixDefaultTile in the data folder, as a 24-bit image, or 0.
static HDIB LoadDefaultTileFile()
{
  if (!MatrixDefaultTile[0]) return 0;
  const char *path = COMMONAddApplicationDataSubPath(MatrixDefaultTile);
  if (!path[0]) return 0;
  HDIB image = LoadImageA(nullptr, path, nullptr, nullptr);
  int width, height, bits;
  if (!image || !GetBitmapDimensions(image, &width, &height, &bits, nullptr)) {
    if (image) GlobalFree(image);
    return 0;
  }
  if (bits == 24) return image;
  HDIB converted = 0;
  // Deeper or shallower images are converted only while they are small; a tile must be 24 bits.
  if (width <= 256 && height <= 256) converted = ConvertToTrueColour(image);
  GlobalFree(image);
  return converted;
}

// A copy of the built-in tile resource (a packed DIB), or 0.
static HDIB CopyTileResource()
{
  HRSRC found = FindResourceA(hInst, MAKEINTRESOURCEA(IDB_DEFAULTTILE), (LPCSTR)RT_BITMAP);
  if (!found) return 0;
  DWORD size = SizeofResource(hInst, found);
  HGLOBAL loaded = LoadResource(hInst, found);
  const void *bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes || !size) return 0;
  HDIB tile = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  void *to = tile ? GlobalLock(tile) : nullptr;
  if (!to) {
    if (tile) GlobalFree(tile);
    return 0;
  }
  memcpy(to, bytes, size);
  GlobalUnlock(tile);
  return tile;
}

int CreateDefaultMatrix(MATRIX *m)
{
  memset(m, 0, sizeof *m);
  m->Tile = LoadDefaultTileFile();
  if (!m->Tile) m->Tile = CopyTileResource();
  return m->Tile != 0;
}

int DuplicateMatrix(MATRIX *destination, const MATRIX *source)
{
  *destination = *source;
  destination->Tile = source->Tile ? DuplicateObject(source->Tile) : 0;
  return destination->Tile != 0;
}

MATRIX *DestroyMatrix(MATRIX *m)
{
  if (m->Tile) GlobalFree(m->Tile);
  m->Tile = 0;
  return m;
}

HDIB CreateMatrix(const MATRIX *m)
{
  int width, height;
  if (!m->Tile || !FillImageSize(&m->Rect, &width, &height)) return 0;
  BITMAPINFOHEADER *tile = LockSoundDib(m->Tile);
  if (!tile) return 0;
  const int tileWidth = tile->biWidth, tileHeight = tile->biHeight;
  HDIB image = tileWidth > 0 && tileHeight > 0 ? CreateDib(width, height, nullptr, 24) : 0;
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) {
    // A tile without width or height covers nothing: it is refused rather than laid forever.
    if (image) GlobalFree(image);
    UnlockDib(m->Tile);
    return 0;
  }
  // Each tile row decoded to colour once, then laid along the result row from the left edge; the last
  // copies in a row and the last tile row are cut off at the result's edges.
  std::vector<BYTE> colours((size_t)tileWidth * 3);
  const size_t tileBytes = colours.size(), rowBytes = (size_t)width * 3;
  for (int y = 0; y < height; y++) {
    ReadRowColours(tile, StoredRow(tile, tileHeight - 1 - y % tileHeight), colours.data());
    BYTE *row = StoredRow(bi, height - 1 - y);
    for (size_t done = 0; done < rowBytes; done += tileBytes)
      memcpy(row + done, colours.data(), std::min(tileBytes, rowBytes - done));
  }
  UnlockDib(image);
  UnlockDib(m->Tile);
  return image;
}
