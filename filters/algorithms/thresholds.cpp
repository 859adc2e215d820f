// The thresholds and Equalize: each pixel mapped by its own key, through tables made once per run.
#include "thresholds.h"
#include "dibrows.h"
#include "pixelsource.h"
#include <stdint.h>
#include <vector>

namespace {

// A new image of the source (taken as true-colour or grey pixels) in which colour(in, to) writes every 24-bit
// pixel (stored blue, green, red) and grey(level) gives every grey level.
template <class COLOUR, class GREY> HDIB MapPixels(HDIB source, COLOUR colour, GREY grey)
{
  return FilterOnPixels(source, true, [&](HDIB image, int step) {
    BITMAPINFOHEADER *bi, *out;
    HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
    if (!result) return (HDIB)0;
    const int w = bi->biWidth;
    for (LONG s = 0; s < bi->biHeight; s++) {
      const BYTE *in = StoredRow(bi, s);
      BYTE *to = StoredRow(out, s);
      if (step == 3)
        for (int x = 0; x < w; x++, in += 3, to += 3) colour(in, to);
      else
        for (int x = 0; x < w; x++) to[x] = grey(in[x]);
    }
    return EndNewImage(image, result, true);
  });
}

// The brightness key of a threshold, per channel: key = red[r] + green[g] + blue[b].
struct THRESHOLDKEY {
  int red[256], green[256], blue[256];
  THRESHOLDKEY()
  {
    for (int v = 0; v < 256; v++) red[v] = v * 30 / 100, green[v] = v * 59 / 100, blue[v] = v * 11 / 100;
  }
};

// Every pixel whose key passes the test becomes the value (0 black, 255 white) in every channel, every
// other pixel is copied.
template <class TEST> HDIB Threshold(HDIB source, BYTE value, TEST passes)
{
  static const THRESHOLDKEY key;
  bool pass[256]; // which keys pass: one lookup per pixel
  for (int k = 0; k < 256; k++) pass[k] = passes(k);
  return MapPixels(
      source,
      [&](const BYTE *in, BYTE *to) {
        const bool hit = pass[key.red[in[2]] + key.green[in[1]] + key.blue[in[0]]];
        to[0] = hit ? value : in[0];
        to[1] = hit ? value : in[1];
        to[2] = hit ? value : in[2];
      },
      [&](BYTE level) { return pass[level] ? value : level; });
}

} // namespace

HDIB FilterBlackThreshold(HDIB source, FILTERPARAM *param)
{
  const int level = param->BlackThresholdLevel;
  return Threshold(source, 0, [level](int k) { return k < level; });
}

HDIB FilterWhiteThreshold(HDIB source, FILTERPARAM *param)
{
  const int level = param->WhiteThresholdLevel;
  return Threshold(source, 255, [level](int k) { return k > level; });
}

HDIB FilterEqualize(HDIB source, FILTERPARAM *param)
{
  const int64_t shadow = param->EqualizeShadow;
  int64_t highlight = param->EqualizeHighlight;
  if (highlight < shadow) highlight = shadow - 1;
  // The new value of every channel value c under every key k: c shifted by the key's shift, held to a byte.
  std::vector<BYTE> shifted;
  try {
    shifted.resize(256 * 256);
  } catch (const std::bad_alloc &) {
    return 0;
  }
  for (int k = 0; k < 256; k++) {
    const int64_t d = k < shadow ? -((shadow - k) >> 1) : k > highlight ? (k - highlight) >> 1 : 0;
    for (int c = 0; c < 256; c++) {
      const int64_t v = c + d;
      shifted[256 * k + c] = (BYTE)(v <= 0 ? 0 : v >= 255 ? 255 : v);
    }
  }
  const BYTE *const table = shifted.data();
  return MapPixels(
      source,
      [table](const BYTE *in, BYTE *to) {
        const BYTE k = in[0] > in[1] ? (in[0] > in[2] ? in[0] : in[2]) : (in[1] > in[2] ? in[1] : in[2]);
        const BYTE *map = table + 256 * k;
        to[0] = map[in[0]];
        to[1] = map[in[1]];
        to[2] = map[in[2]];
      },
      [table](BYTE level) { return table[257 * level]; }); // a grey level is its own key
}
