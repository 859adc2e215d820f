// The tile (matrix) fill record: the default tile, copies and release.
#include <string.h>
#include "fillstyles.h"
#include "config.h"
#include "convert.h"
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
