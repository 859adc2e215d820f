// Hue, saturation and brightness, and the filter that changes them.
#include "hsb.h"
#include <emmintrin.h>
#include "dibrows.h"
#include "pixelsource.h"

void RGBtoHSB(HSB *hsb, COLORREF colour)
{
  const float scale = 1.0f / 255;
  const float r = GetRValue(colour) * scale, g = GetGValue(colour) * scale, b = GetBValue(colour) * scale;
  float max = r > g ? r : g, min = r < g ? r : g;
  if (b > max) max = b;
  if (b < min) min = b;
  hsb->Brightness = max;
  if (max == 0) {
    hsb->Hue = -1;
    hsb->Saturation = 0;
    return;
  }
  hsb->Saturation = (max - min) / max;
  float delta = max - min;
  if (delta == 0) delta = 1;
  float hue;
  if (r == max) hue = (g - b) / delta;
  else if (g == max) hue = (b - r) / delta + 2;
  else hue = (r - g) / delta + 4;
  hue = hue * 60;
  if (hue < 0) hue = hue + 360;
  hsb->Hue = hue;
}

namespace {

// The three values of a hexcone sector, v, p, q and t, that make its red, green and blue (sector 5 also
// serves every sector outside 0 to 5).
enum { V, P, Q, T };
const int sectorChannels[6][3] = {{V, T, P}, {Q, V, P}, {P, V, T}, {P, Q, V}, {T, P, V}, {V, P, Q}};

int ChannelByte(float value)
{
  float c = value * 255;
  if (c < 0) c = 0;
  if (c > 255) c = 255;
  return (int)c;
}

} // namespace

COLORREF HSBtoRGB(const HSB *hsb)
{
  const float s = hsb->Saturation >= 1 ? 1 : hsb->Saturation, v = hsb->Brightness >= 1 ? 1 : hsb->Brightness;
  float red = v, green = v, blue = v;
  if (s != 0) {
    const float h = hsb->Hue * (1.0f / 60);
    int i = (int)h; // floor, without the run-time library's call
    if (h < i) i--;
    const float f = h - i;
    const float values[4] = {v, v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))};
    const int *sector = sectorChannels[i >= 0 && i < 5 ? i : 5];
    red = values[sector[0]];
    green = values[sector[1]];
    blue = values[sector[2]];
  }
  return (COLORREF)(ChannelByte(red) | ChannelByte(green) << 8 | ChannelByte(blue) << 16);
}

namespace {

// The filter's change of one colour.
struct HSBCHANGE {
  float Shift, Saturation, Brightness;
};

COLORREF ChangeColour(const HSBCHANGE &change, COLORREF colour)
{
  HSB hsb;
  RGBtoHSB(&hsb, colour);
  hsb.Hue = hsb.Hue + change.Shift;
  if (hsb.Hue < 0) hsb.Hue = hsb.Hue + 360;
  else if (hsb.Hue >= 360) hsb.Hue = hsb.Hue - 360;
  hsb.Saturation = hsb.Saturation * change.Saturation;
  hsb.Brightness = hsb.Brightness * change.Brightness;
  return HSBtoRGB(&hsb);
}

// Four pixels at once: the same single-precision operations as ChangeColour in the same order, lane by
// lane, with every branch made a selection. Both agree bit for bit because every step is one IEEE
// operation on floats: the hue's own additions of 0 (red the largest channel) change no value, a grey's p, q
// and t all equal v (saturation 0), and the shifted hue lies in 0 to 360, where truncation is floor.
struct HSBLANES {
  __m128 Shift, Saturation, Brightness;
};

inline __m128 Select(__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }

// Changes the colours of four pixels given as channel levels (byte x 1/255) into channel bytes (as int32).
inline void ChangeLanes(const HSBLANES &c, __m128 r, __m128 g, __m128 b, __m128i out[3])
{
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1), full = _mm_set1_ps(360);
  const __m128 max = _mm_max_ps(_mm_max_ps(r, g), b), min = _mm_min_ps(_mm_min_ps(r, g), b);
  const __m128 black = _mm_cmpeq_ps(max, zero);
  __m128 delta = _mm_sub_ps(max, min);
  const __m128 saturation = _mm_andnot_ps(black, _mm_div_ps(delta, max));
  delta = Select(_mm_cmpeq_ps(delta, zero), one, delta);
  const __m128 redMax = _mm_cmpeq_ps(r, max), greenMax = _mm_andnot_ps(redMax, _mm_cmpeq_ps(g, max));
  const __m128 difference = Select(redMax, _mm_sub_ps(g, b), Select(greenMax, _mm_sub_ps(b, r), _mm_sub_ps(r, g)));
  const __m128 sector = Select(redMax, zero, Select(greenMax, _mm_set1_ps(2), _mm_set1_ps(4)));
  __m128 hue = _mm_mul_ps(_mm_add_ps(_mm_div_ps(difference, delta), sector), _mm_set1_ps(60));
  hue = _mm_add_ps(hue, _mm_and_ps(_mm_cmplt_ps(hue, zero), full));
  hue = Select(black, _mm_set1_ps(-1), hue);
  // The change.
  hue = _mm_add_ps(hue, c.Shift);
  const __m128 below = _mm_cmplt_ps(hue, zero), above = _mm_cmpge_ps(hue, full);
  hue = _mm_add_ps(hue, Select(below, full, _mm_and_ps(above, _mm_set1_ps(-360))));
  __m128 s = _mm_mul_ps(saturation, c.Saturation), v = _mm_mul_ps(max, c.Brightness);
  // Back to red, green and blue.
  s = Select(_mm_cmpge_ps(s, one), one, s);
  v = Select(_mm_cmpge_ps(v, one), one, v);
  const __m128 h = _mm_mul_ps(hue, _mm_set1_ps(1.0f / 60));
  const __m128i i = _mm_cvttps_epi32(h);
  const __m128 f = _mm_sub_ps(h, _mm_cvtepi32_ps(i));
  const __m128 p = _mm_mul_ps(v, _mm_sub_ps(one, s)), q = _mm_mul_ps(v, _mm_sub_ps(one, _mm_mul_ps(s, f))),
               t = _mm_mul_ps(v, _mm_sub_ps(one, _mm_mul_ps(s, _mm_sub_ps(one, f))));
  __m128 in[6];
  for (int k = 0; k < 5; k++) in[k] = _mm_castsi128_ps(_mm_cmpeq_epi32(i, _mm_set1_epi32(k)));
  // Sectors 0 to 4 by their masks, every other one as sector 5 (v, p, q).
  const __m128 channel[3] = {
      Select(in[0], v, Select(in[1], q, Select(in[2], p, Select(in[3], p, Select(in[4], t, v))))),
      Select(in[0], t, Select(in[1], v, Select(in[2], v, Select(in[3], q, p)))),
      Select(in[0], p, Select(in[1], p, Select(in[2], t, Select(in[3], v, Select(in[4], v, q)))))};
  for (int k = 0; k < 3; k++)
    out[k] = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(_mm_mul_ps(channel[k], _mm_set1_ps(255)), zero), _mm_set1_ps(255)));
}

// One stored row of 24-bit pixels: four at a time, the rest one by one.
void ChangeRow(const HSBCHANGE &change, const HSBLANES &lanes, const float *level, const BYTE *in, BYTE *to, LONG width)
{
  LONG x = 0;
  for (; x + 4 <= width; x += 4, in += 12, to += 12) {
    alignas(16) float r[4], g[4], b[4];
    for (int k = 0; k < 4; k++) {
      b[k] = level[in[3 * k]];
      g[k] = level[in[3 * k + 1]];
      r[k] = level[in[3 * k + 2]];
    }
    __m128i out[3];
    ChangeLanes(lanes, _mm_load_ps(r), _mm_load_ps(g), _mm_load_ps(b), out);
    alignas(16) int32_t red[4], green[4], blue[4];
    _mm_store_si128((__m128i *)red, out[0]);
    _mm_store_si128((__m128i *)green, out[1]);
    _mm_store_si128((__m128i *)blue, out[2]);
    for (int k = 0; k < 4; k++) {
      to[3 * k] = (BYTE)blue[k];
      to[3 * k + 1] = (BYTE)green[k];
      to[3 * k + 2] = (BYTE)red[k];
    }
  }
  for (; x < width; x++, in += 3, to += 3) {
    const COLORREF c = ChangeColour(change, RGB(in[2], in[1], in[0]));
    to[0] = GetBValue(c);
    to[1] = GetGValue(c);
    to[2] = GetRValue(c);
  }
}

// The filter on a 24-bit image.
HDIB ChangeImage(HDIB image, const FILTERPARAM *param)
{
  const HSBCHANGE change = {(float)(param->HSBHue - 180), (float)(param->HSBSaturation * 0.005 * 2),
                            (float)(param->HSBBrightness * 0.005 * 2)};
  const HSBLANES lanes = {_mm_set1_ps(change.Shift), _mm_set1_ps(change.Saturation), _mm_set1_ps(change.Brightness)};
  float level[256]; // each channel byte as RGBtoHSB scales it
  for (int v = 0; v < 256; v++) level[v] = v * (1.0f / 255);
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
  if (!result) return 0;
  for (LONG s = 0; s < bi->biHeight; s++) ChangeRow(change, lanes, level, StoredRow(bi, s), StoredRow(out, s), bi->biWidth);
  return EndNewImage(image, result, true);
}

} // namespace

HDIB FilterHSB(HDIB source, FILTERPARAM *param)
{
  return FilterOnPixels(source, false, [&](HDIB image, int) { return ChangeImage(image, param); });
}
