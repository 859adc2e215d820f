// Channel maps and their application to an image.
#include "lookuptable.h"
#include "dibrows.h"
#include "filterrows.h"
#include "imageutil.h"
#include <string.h>

void FilterInitLookupTable(LOOKUPTABLE *table)
{
  for (int i = 0; i < 256; i++) table->Map[i] = (BYTE)i;
}

namespace {

// Paletted and mono images: a copy whose colour-table entries are mapped; the pixels stay as they are.
HDIB MapColourTable(HDIB source, const LOOKUPTABLE *red, const LOOKUPTABLE *green, const LOOKUPTABLE *blue)
{
  HDIB copy = DuplicateObject(source);
  BITMAPINFOHEADER *bi = copy ? LockSoundDib(copy) : nullptr;
  if (!bi) {
    if (copy) GlobalFree(copy);
    return 0;
  }
  BYTE palette[PALETTE_BYTES];
  const int entries = GetDibPalette(bi, palette); // none for a deeper image: it stays as it is
  for (int i = 0; i < entries; i++) {
    BYTE *entry = palette + 3 * i;
    entry[0] = red->Map[entry[0]];
    entry[1] = green->Map[entry[1]];
    entry[2] = blue->Map[entry[2]];
  }
  PutDibPalette(bi, palette);
  UnlockDib(copy);
  return copy;
}

// Maps count bytes of a row, byte i through tables[i % 3]: the blue, green and red of 24-bit pixels, or one
// table three times for grey levels. Eight bytes are gathered into a word and stored at once: byte by byte,
// the stores would take most of the time.
void MapRowBytes(const BYTE *in, BYTE *to, size_t count, const BYTE *const tables[3])
{
  size_t i = 0;
  for (; i + 24 <= count; i += 24)
    for (int w = 0; w < 3; w++) {
      uint64_t bytes, mapped = 0;
      memcpy(&bytes, in + i + 8 * w, 8);
      for (int j = 0; j < 8; j++) mapped |= (uint64_t)tables[(8 * w + j) % 3][(bytes >> (8 * j)) & 255] << (8 * j);
      memcpy(to + i + 8 * w, &mapped, 8);
    }
  for (; i < count; i++) to[i] = tables[i % 3][in[i]];
}

// True-colour (step 3) and grey (step 1) images: every pixel byte through its channel's table. A stored
// 24-bit pixel holds blue, green, red; a grey level takes the red table.
HDIB MapPixelBytes(HDIB source, int step, const LOOKUPTABLE *red, const LOOKUPTABLE *green, const LOOKUPTABLE *blue)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const BYTE *const pixel[3] = {blue->Map, green->Map, red->Map}, *const level[3] = {red->Map, red->Map, red->Map};
  const size_t bytes = (size_t)bi->biWidth * step;
  for (LONG s = 0; s < bi->biHeight; s++) MapRowBytes(StoredRow(bi, s), StoredRow(out, s), bytes, step == 3 ? pixel : level);
  return EndNewImage(source, result, true);
}

} // namespace

HDIB FilterImposeChannelTables(HDIB source, const LOOKUPTABLE *red, const LOOKUPTABLE *green,
                               const LOOKUPTABLE *blue, int imageType)
{
  if (imageType == IMAGE_PALETTED || imageType == IMAGE_MONO) return MapColourTable(source, red, green, blue);
  BITMAPINFOHEADER *bi = LockSoundDib(source);
  if (!bi) return 0;
  const int step = FilterPixelBytes(imageType, bi);
  UnlockDib(source);
  if (!step) return DuplicateObject(source);
  return MapPixelBytes(source, step, red, green, blue);
}

HDIB FilterImposeLookupTable(HDIB source, const LOOKUPTABLE *table, const FILTERPARAM *param)
{
  return FilterImposeChannelTables(source, table, table, table, param->ImageType);
}
