// Writing packed DIBs as uncompressed TGA files with the origin at the bottom left: 24-bit images as true
// colour, 1-, 4- and 8-bit images as colour-mapped images with 8-bit pixels and a map of 2, 16 or 256
// entries (the reader turns such a map back into an image of the same depth).
#include <stdlib.h>
#include "tgafile.h"
#include "dibrows.h"
#include "imagefile.h"

using namespace plugin;

WORD WINAPI TGAWriteGraphicFile(LPCSTR path, HDIB image)
{
  error = ERR_NONE;
  BITMAPINFOHEADER *bi = LockWritableImage(image, 65535);
  if (!bi) return 0;
  uint32_t width = (uint32_t)bi->biWidth, height = (uint32_t)bi->biHeight;
  unsigned entries = DibTableEntries(bi->biBitCount);
  BYTE head[18] = {0};
  head[1] = entries ? 1 : 0;
  head[2] = entries ? TGA_MAPPED : TGA_TRUECOLOUR;
  Put16(head + 5, entries);
  head[7] = entries ? 24 : 0;
  Put16(head + 12, width);
  Put16(head + 14, height);
  head[16] = entries ? 8 : 24;

  BYTE map[3 * 256];
  const RGBQUAD *colours = DibColourTable(bi);
  for (unsigned i = 0; i < entries; i++) {
    map[3 * i] = colours[i].rgbBlue;
    map[3 * i + 1] = colours[i].rgbGreen;
    map[3 * i + 2] = colours[i].rgbRed;
  }

  // Colour-mapped rows are written one index a byte, true-colour rows as the DIB stores them.
  size_t rowBytes = entries ? width : (size_t)width * 3;
  BYTE *indices = entries ? (BYTE *)malloc(width) : nullptr;
  if (entries && !indices) {
    UnlockDib(image);
    error = ERR_MEMORY;
    return 0;
  }
  FILE *out = CreateOutputFile(path);
  if (!out) {
    free(indices);
    UnlockDib(image);
    return 0;
  }
  bool ok = fwrite(head, 1, sizeof head, out) == sizeof head && fwrite(map, 3, entries, out) == entries;
  // Bottom row first, as the DIB stores them.
  for (LONG s = 0; ok && s < bi->biHeight; s++) {
    const BYTE *row = StoredRow(bi, s);
    if (indices) {
      ReadRowIndices(bi, row, indices);
      row = indices;
    }
    ok = fwrite(row, 1, rowBytes, out) == rowBytes;
  }
  free(indices);
  UnlockDib(image);
  if (!FinishWrittenFile(out, path, ok)) {
    error = ERR_WRITE;
    return 0;
  }
  return 1;
}
