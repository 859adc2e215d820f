// Channel maps and their application to an image.
#include "lookuptable.h"
#include "dibrows.h"
#include "filterrows.h"
#include "imageutil.h"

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

// True-colour (step 3) and grey (step 1) images: every pixel byte through its channel's table. A stored
// 24-bit pixel holds blue, green, red.
HDIB MapPixelBytes(HDIB source, int step, const LOOKUPTABLE *red, const LOOKUPTABLE *green, const LOOKUPTABLE *blue)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const size_t bytes = (size_t)bi->biWidth * step;
  const BYTE *r = red->Map, *g = green->Map, *b = blue->Map;
  for (LONG s = 0; s < bi->biHeight; s++) {
    const BYTE *in = StoredRow(bi, s);
    BYTE *to = StoredRow(out, s);
    if (step == 1) {
      for (size_t j = 0; j < bytes; j++) to[j] = r[in[j]];
    } else {
      for (size_t j = 0; j < bytes; j += 3) {
        to[j] = b[in[j]];
        to[j + 1] = g[in[j + 1]];
        to[j + 2] = r[in[j + 2]];
      }
    }
  }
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
