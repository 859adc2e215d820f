// Normalize, White Balance and Channels.
#include "normalizechannels.h"
#include <string.h>
#include "dibrows.h"
#include "truecolour.h"

int LuminanceIndex(int red, int green, int blue) { return red * 30 / 100 + green * 59 / 100 + blue * 11 / 100; }

namespace {

// The luminance index's three products, each divided on its own, as tables: a stored pixel's index is
// part[0][blue] + part[1][green] + part[2][red].
struct LUMINANCEPARTS {
  uint8_t Part[3][256];
};

void MakeLuminanceParts(LUMINANCEPARTS *l)
{
  for (int v = 0; v < 256; v++) {
    l->Part[0][v] = (uint8_t)(v * 11 / 100);
    l->Part[1][v] = (uint8_t)(v * 59 / 100);
    l->Part[2][v] = (uint8_t)(v * 30 / 100);
  }
}

inline int StoredLuminance(const LUMINANCEPARTS &l, const BYTE *pixel)
{
  return l.Part[0][pixel[0]] + l.Part[1][pixel[1]] + l.Part[2][pixel[2]];
}

// The filters work on the true-colour pixels of the source, widened first when it has fewer bits: each
// reads the image, builds its tables and maps the pixels through them.
typedef bool (*MAKETABLES)(const BITMAPINFOHEADER *bi, const FILTERPARAM *param, LOOKUPTABLE tables[3]);

HDIB MapTrueColour(HDIB source, const FILTERPARAM *param, MAKETABLES make)
{
  HDIB widened;
  HDIB image = FilterTrueColourSource(source, &widened);
  if (!image) return 0;
  HDIB result = 0;
  LOOKUPTABLE tables[3]; // red, green, blue
  BITMAPINFOHEADER *bi = LockSoundDib(image);
  if (bi) {
    const bool made = make(bi, param, tables);
    UnlockDib(image);
    if (made) result = FilterImposeChannelTables(image, &tables[0], &tables[1], &tables[2], IMAGE_TRUECOLOUR);
  }
  if (widened) GlobalFree(widened);
  return result;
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

bool NormalizeTables(const BITMAPINFOHEADER *bi, const FILTERPARAM *, LOOKUPTABLE tables[3])
{
  LUMINANCEPARTS l;
  MakeLuminanceParts(&l);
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
  return true;
}

bool WhiteBalanceTables(const BITMAPINFOHEADER *bi, const FILTERPARAM *, LOOKUPTABLE tables[3])
{
  LUMINANCEPARTS l;
  MakeLuminanceParts(&l);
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
  return true;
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
  for (unsigned i = 0; i < 256; i++) {
    if ((int)i < low) map->Map[i] = 0;
    else if ((int)i > high) map->Map[i] = 255;
    // One index only (a flat image): no stretch has any width, and the index keeps its value.
    else if (high == low) map->Map[i] = (BYTE)i;
    else map->Map[i] = (BYTE)((i - low) * 254u / (unsigned)(high - low));
  }
}

HDIB FilterNormalize(HDIB source, FILTERPARAM *param) { return MapTrueColour(source, param, NormalizeTables); }

HDIB FilterWhiteBalanceImage(HDIB source, FILTERPARAM *param)
{
  return MapTrueColour(source, param, WhiteBalanceTables);
}

HDIB FilterChannels(HDIB source, FILTERPARAM *param)
{
  HDIB widened;
  HDIB image = FilterTrueColourSource(source, &widened);
  if (!image) return 0;
  const int mode = param->ChannelMode >= 0 && param->ChannelMode < 7 ? param->ChannelMode : 0;
  // The stored byte (blue, green, red) each stored byte of the result is read from.
  const int blue = 2 - channelModes[mode][B], green = 2 - channelModes[mode][G], red = 2 - channelModes[mode][R];
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
  if (result) {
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
    result = EndNewImage(image, result, true);
  }
  if (widened) GlobalFree(widened);
  return result;
}
