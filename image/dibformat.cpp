// The packed-DIB layout, shared by the image library and the format plug-ins.
#include "dib.h"
#include <string.h>

// DibBlockBytes counts a fixed 40 bytes of header, and FillDibHeader sets biSize to sizeof the
// header, so both must agree or the colour table and pixels would sit at offsets the block size
// does not cover.
static_assert(sizeof(BITMAPINFOHEADER) == 40, "the header DibBlockBytes counts");

DWORD DibBlockSize(int64_t width, int64_t height, unsigned depth) { return DibBlockBytes(width, height, depth); }

void FillDibHeader(BITMAPINFOHEADER *bi, LONG width, LONG height, unsigned depth, const BYTE *palette,
                   bool withPixels)
{
  unsigned entries = DibTableEntries(depth);
  memset(bi, 0, sizeof *bi);
  bi->biSize = sizeof(BITMAPINFOHEADER);
  bi->biWidth = width;
  bi->biHeight = height;
  bi->biPlanes = 1;
  bi->biBitCount = (WORD)depth;
  bi->biCompression = BI_RGB;
  // With withPixels false biSizeImage stays 0. Example: width 10, depth 4 gives a stride of ((40 +
  // 31) / 32) * 4 = 8 bytes, so a height of 5 gives 40.
  bi->biSizeImage = withPixels ? DibStride(width, depth) * height : 0;
  bi->biClrUsed = entries;
  bi->biClrImportant = entries;
  // The table sits right after the header, so the block must hold 40 + 4 * entries bytes, and a
  // non-null palette must hold 3 * entries bytes.
  RGBQUAD *table = DibColourTable(bi);
  for (unsigned i = 0; i < entries; i++) {
    if (palette) {
      table[i].rgbRed = palette[3 * i];
      table[i].rgbGreen = palette[3 * i + 1];
      table[i].rgbBlue = palette[3 * i + 2];
    } else {
      table[i].rgbRed = table[i].rgbGreen = table[i].rgbBlue = 0;
    }
    table[i].rgbReserved = 0;
  }
}
