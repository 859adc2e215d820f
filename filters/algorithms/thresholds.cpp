// The thresholds and Equalize: each pixel mapped by its own key, through tables made once per run.
#include "thresholds.h"
#include "dibrows.h"
#include "pixelsource.h"
#include <stdint.h>
#include <vector>

namespace {

// The brightness key of a threshold, per channel: key = red[r] + green[g] + blue[b].
struct THRESHOLDKEY {
  int red[256], green[256], blue[256];
  THRESHOLDKEY()
  {
    for (int v = 0; v < 256; v++) red[v] = v * 30 / 100, green[v] = v * 59 / 100, blue[v] = v * 11 / 100;
  }
};

// Every pixel whose key passes the test becomes the value (0 black, 255 white in every channel), every
// other pixel is copied.
template <class TEST> HDIB Threshold(HDIB source, BYTE value, TEST passes)
{
  return FilterOnPixels(source, true, [&](HDIB image, int step) {
    BITMAPINFOHEADER *bi, *out;
    HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
    if (!result) return (HDIB)0;
    static const THRESHOLDKEY key;
    // Which keys pass, as a table: one lookup per pixel.
    bool pass[256];
    for (int k = 0; k < 256; k++) pass[k] = passes(k);
    const int w = bi->biWidth;
    for (LONG s = 0; s < bi->biHeight; s++) {
      const BYTE *in = StoredRow(bi, s);
      BYTE *to = StoredRow(out, s);
      if (step == 3) {
        for (int x = 0; x < w; x++, in += 3, to += 3) {
          const bool hit = pass[key.red[in[2]] + key.green[in[1]] + key.blue[in[0]]];
          to[0] = hit ? value : in[0];
          to[1] = hit ? value : in[1];
          to[2] = hit ? value : in[2];
        }
      } else {
        for (int x = 0; x < w; x++) to[x] = pass[in[x]] ? value : in[x];
      }
    }
    return EndNewImage(image, result, true);
  });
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
  return FilterOnPixels(source, true, [&](HDIB image, int step) {
    BITMAPINFOHEADER *bi, *out;
    HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
    if (!result) return (HDIB)0;
    // The new value of every channel value c under every key k: c shifted by the key's shift, held to a byte.
    std::vector<BYTE> shifted;
    try {
      shifted.resize(256 * 256);
    } catch (const std::bad_alloc &) {
      return EndNewImage(image, result, false);
    }
    for (int k = 0; k < 256; k++) {
      const int64_t d = k < shadow ? -((shadow - k) >> 1) : k > highlight ? (k - highlight) >> 1 : 0;
      for (int c = 0; c < 256; c++) {
        const int64_t v = c + d;
        shifted[256 * k + c] = (BYTE)(v <= 0 ? 0 : v >= 255 ? 255 : v);
      }
    }
    const int w = bi->biWidth;
    for (LONG s = 0; s < bi->biHeight; s++) {
      const BYTE *in = StoredRow(bi, s);
      BYTE *to = StoredRow(out, s);
      if (step == 3) {
        for (int x = 0; x < w; x++, in += 3, to += 3) {
          const BYTE k = in[0] > in[1] ? (in[0] > in[2] ? in[0] : in[2]) : (in[1] > in[2] ? in[1] : in[2]);
          const BYTE *map = shifted.data() + 256 * k;
          to[0] = map[in[0]];
          to[1] = map[in[1]];
          to[2] = map[in[2]];
        }
      } else {
        for (int x = 0; x < w; x++) to[x] = shifted[257 * in[x]];
      }
    }
    return EndNewImage(image, result, true);
  });
}
