// Hue, saturation and brightness, and the filter that changes them.
#include "hsb.h"
#include <math.h>
#include "dibrows.h"
#include "truecolour.h"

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
    const int i = (int)floorf(h);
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

} // namespace

HDIB FilterHSB(HDIB source, FILTERPARAM *param)
{
  HDIB widened;
  HDIB image = FilterTrueColourSource(source, &widened);
  if (!image) return 0;
  const HSBCHANGE change = {(float)(param->HSBHue - 180), (float)(param->HSBSaturation * 0.005 * 2),
                            (float)(param->HSBBrightness * 0.005 * 2)};
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
  if (result) {
    for (LONG s = 0; s < bi->biHeight; s++) {
      const BYTE *in = StoredRow(bi, s);
      BYTE *to = StoredRow(out, s);
      for (LONG x = 0; x < bi->biWidth; x++, in += 3, to += 3) {
        const COLORREF c = ChangeColour(change, RGB(in[2], in[1], in[0]));
        to[0] = GetBValue(c);
        to[1] = GetGValue(c);
        to[2] = GetRValue(c);
      }
    }
    result = EndNewImage(image, result, true);
  }
  if (widened) GlobalFree(widened);
  return result;
}
