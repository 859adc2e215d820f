// Writing packed DIBs of 1, 4, 8 and 24 bits as uncompressed BMP files with a 40-byte header.
#include <string.h>
#include "bmpfile.h"
#include "imagefile.h"

using namespace plugin;

WORD WINAPI BMPWriteGraphicFile(LPCSTR path, HDIB image)
{
  error = ERR_NONE;
  // On refusal LockWritableImage has already set error 5 and unlocked nothing it kept, so no file
  // is created for an image the plug-ins do not write.
  BITMAPINFOHEADER *bi = LockWritableImage(image, 0x7FFFFFFF);
  if (!bi) return 0;
  unsigned entries = DibTableEntries(bi->biBitCount);
  uint32_t stride = DibStride(bi->biWidth, bi->biBitCount);
  // The pixel block is written as the DIB stores it, padded rows and all, so its size is the
  // stride times the height. It goes into the file size and the image-size field.
  uint32_t pixels = stride * (uint32_t)bi->biHeight;
  // The pixels follow the two headers and 4 bytes per table entry. With 256 entries that is 14 +
  // 40 + 1024 = 1078.
  uint32_t offset = 14 + 40 + 4 * entries;

  // The initializer zeroes the rest, so the reserved words at bytes 6 to 9 stay 0.
  BYTE head[14 + 40] = {'B', 'M'};
  Put32(head + 2, offset + pixels);
  Put32(head + 10, offset);
  BYTE *ih = head + 14;
  Put32(ih, 40);
  Put32(ih + 4, (uint32_t)bi->biWidth);
  Put32(ih + 8, (uint32_t)bi->biHeight);
  Put16(ih + 12, 1);
  Put16(ih + 14, bi->biBitCount);
  Put32(ih + 16, BI_RGB);
  Put32(ih + 20, pixels);
  Put32(ih + 24, (uint32_t)bi->biXPelsPerMeter);
  Put32(ih + 28, (uint32_t)bi->biYPelsPerMeter);
  // The colours-used field names exactly the entries written, so a reader takes this table and no
  // more.
  Put32(ih + 32, entries);

  BYTE table[4 * 256];
  const RGBQUAD *colours = DibColourTable(bi);
  for (unsigned i = 0; i < entries; i++) {
    table[4 * i] = colours[i].rgbBlue;
    table[4 * i + 1] = colours[i].rgbGreen;
    table[4 * i + 2] = colours[i].rgbRed;
    // Each entry is stored blue, green, red, then a zero byte, which is the order of a BMP colour
    // table.
    table[4 * i + 3] = 0;
  }

  FILE *out = CreateOutputFile(path);
  if (!out) {
    UnlockDib(image);
    return 0;
  }
  // The rows of a DIB are the rows of a bottom-up BMP file, padding included.
  bool ok = fwrite(head, 1, sizeof head, out) == sizeof head &&
            fwrite(table, 4, entries, out) == entries &&
            fwrite(DibPixels(bi), 1, pixels, out) == pixels;
  UnlockDib(image);
  // On any failed write or close the file is removed, and error 7 covers both cases.
  if (!FinishWrittenFile(out, path, ok)) {
    error = ERR_WRITE;
    return 0;
  }
  return 1;
}
