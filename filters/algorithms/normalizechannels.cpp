// Normalize, White Balance and Channels.
#include "normalizechannels.h"
#include <string.h>
#include <stdlib.h>
#include "dibrows.h"
#include "palette.h"
#include "pixelsource.h"

namespace {

// The luminance index (palette.h) of a stored pixel (blue, green, red) through two tables: the sum of the
// green and blue products for each pair of them, and the red product.
struct LUMINANCEPARTS {
  uint8_t GreenBlue[256 * 256];
  uint8_t Red[256];
};

void MakeLuminanceParts(LUMINANCEPARTS *l)
{
  for (int g = 0; g < 256; g++)
    for (int b = 0; b < 256; b++) l->GreenBlue[g << 8 | b] = (uint8_t)Luminance(0, g, b);
  for (int r = 0; r < 256; r++) l->Red[r] = (uint8_t)Luminance(r, 0, 0);
}

inline int StoredLuminance(const LUMINANCEPARTS &l, const BYTE *pixel)
{
  return l.GreenBlue[pixel[1] << 8 | pixel[0]] + l.Red[pixel[2]];
}

// Normalize and White Balance work on the true-colour pixels of the source (pixelsource.h): each reads the
// image through the luminance tables, builds its channel maps and the pixels are mapped through them.
typedef void (*MAKETABLES)(const BITMAPINFOHEADER *bi, const LUMINANCEPARTS &l, LOOKUPTABLE tables[3]);

HDIB MapByLuminance(HDIB source, MAKETABLES make)
{
  return FilterOnPixels(source, false, [&](HDIB image, int) -> HDIB {
    LUMINANCEPARTS *parts = (LUMINANCEPARTS *)malloc(sizeof(LUMINANCEPARTS));
    BITMAPINFOHEADER *bi = parts ? LockSoundDib(image) : nullptr;
    HDIB result = 0;
    if (bi) {
      LOOKUPTABLE tables[3]; // red, green, blue
      MakeLuminanceParts(parts);
      make(bi, *parts, tables);
      UnlockDib(image);
      result = FilterImposeChannelTables(image, &tables[0], &tables[1], &tables[2], IMAGE_TRUECOLOUR);
    }
    free(parts);
    return result;
  });
}

// The first index, counted from first by step, at which the running count exceeds threshold; last when
// none does.
int HistogramEnd(const uint32_t *histogram, uint64_t threshold, int first, int step, int last)
{
  uint64_t sum = 0;
  for (int i = first; i != last; i += step)
    if ((sum += histogram[i]) > threshold) return i;
  return last;
}

void NormalizeTables(const BITMAPINFOHEADER *bi, const LUMINANCEPARTS &l, LOOKUPTABLE tables[3])
{
  // Four counts per index, summed afterwards: neighbouring pixels of the same index would otherwise wait on
  // each other's increments.
  static_assert(sizeof(uint32_t) * 4 * 256 < 8192, "the counts stay on the stack");
  uint32_t counts[4][256];
  memset(counts, 0, sizeof counts);
  for (LONG s = 0; s < bi->biHeight; s++) {
    const BYTE *p = StoredRow(bi, s);
    LONG x = 0;
    for (; x + 4 <= bi->biWidth; x += 4, p += 12)
      for (int k = 0; k < 4; k++) counts[k][StoredLuminance(l, p + 3 * k)]++;
    for (; x < bi->biWidth; x++, p += 3) counts[0][StoredLuminance(l, p)]++;
  }
  uint32_t histogram[256];
  for (int i = 0; i < 256; i++) histogram[i] = counts[0][i] + counts[1][i] + counts[2][i] + counts[3][i];
  MakeNormalizeMap(histogram, (uint64_t)bi->biWidth * (uint64_t)bi->biHeight, &tables[0]);
  tables[1] = tables[2] = tables[0];
}

void WhiteBalanceTables(const BITMAPINFOHEADER *bi, const LUMINANCEPARTS &l, LOOKUPTABLE tables[3])
{
  int best = 0;
  const BYTE *reference = nullptr;
  for (LONG s = bi->biHeight - 1; s >= 0 && best < 254; s--) { // from the top row; 254 is the highest index
    const BYTE *p = StoredRow(bi, s);
    for (LONG x = 0; x < bi->biWidth; x++, p += 3) {
      const int y = StoredLuminance(l, p);
      if (y > best) {
        best = y;
        reference = p;
      }
    }
  }
  // Stored pixels hold blue, green, red.
  for (int c = 0; c < 3; c++) {
    const int offset = 255 - (reference ? reference[2 - c] : 0);
    for (int v = 0; v < 256; v++) tables[c].Map[v] = (BYTE)Clamp255(v + offset);
  }
}

// Red, green and blue of the result, as the channel of the source each is taken from.
enum { R, G, B };
const int channelModes[7][3] = {{B, G, R}, {G, R, B}, {R, B, G}, {G, R, R}, {R, G, G}, {B, B, G}, {G, G, B}};

} // namespace

void MakeNormalizeMap(const uint32_t *histogram, uint64_t pixels, LOOKUPTABLE *map)
{
  uint64_t threshold = pixels / 100;
  int low = HistogramEnd(histogram, threshold, 0, 1, 255), high = HistogramEnd(histogram, threshold, 255, -1, 0);
  if (low == high) {
    threshold = 0;
    low = HistogramEnd(histogram, threshold, 0, 1, 255);
    high = HistogramEnd(histogram, threshold, 255, -1, 0);
  }
  // Every pixel of one luminance index (an image of one colour): there is no range to stretch, and no end
  // to clip towards; the image stays as it is. (Clipping the channels beyond the one index would turn a
  // flat grey of 120, index 119, white, while a flat grey of 100 stayed.)
  if (high == low) {
    for (unsigned i = 0; i < 256; i++) map->Map[i] = (BYTE)i;
    return;
  }
  for (unsigned i = 0; i < 256; i++) {
    if ((int)i < low) map->Map[i] = 0;
    else if ((int)i > high) map->Map[i] = 255;
    else map->Map[i] = (BYTE)((i - low) * 254u / (unsigned)(high - low));
  }
}

HDIB FilterNormalize(HDIB source, FILTERPARAM *) { return MapByLuminance(source, NormalizeTables); }

HDIB FilterWhiteBalanceImage(HDIB source, FILTERPARAM *) { return MapByLuminance(source, WhiteBalanceTables); }

HDIB FilterChannels(HDIB source, FILTERPARAM *param)
{
  const int mode = param->ChannelMode >= 0 && param->ChannelMode < 7 ? param->ChannelMode : 0;
  // The stored byte (blue, green, red) each stored byte of the result is read from.
  const int blue = 2 - channelModes[mode][B], green = 2 - channelModes[mode][G], red = 2 - channelModes[mode][R];
  return FilterOnPixels(source, false, [&](HDIB image, int) -> HDIB {
    BITMAPINFOHEADER *bi, *out;
    HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
    if (!result) return 0;
    for (LONG s = 0; s < bi->biHeight; s++) {
      const BYTE *in = StoredRow(bi, s);
      BYTE *to = StoredRow(out, s);
      for (LONG x = 0; x < bi->biWidth; x++, in += 3, to += 3) {
        const BYTE b = in[blue], g = in[green], r = in[red];
        to[0] = b;
        to[1] = g;
        to[2] = r;
      }
    }
    return EndNewImage(image, result, true);
  });
}
