// The Frame filter.
#include "pictureframe.h"
#include <string.h>
#include "dibrows.h"
#include "pixelsource.h"

namespace {

int Tone(int c, int scale, int lift)
{
  const double k = 0.00392156862745098;
  return (int)((scale * c + lift) * k + 0.5);
}

COLORREF ToneOf(COLORREF matte, int scale, int lift)
{
  return RGB(Tone(GetRValue(matte), scale, lift), Tone(GetGValue(matte), scale, lift),
             Tone(GetBValue(matte), scale, lift));
}

// The sides of the frame, in the order they are drawn: each later side overwrites the corners of the
// earlier ones.
enum { TOP, BOTTOM, LEFT, RIGHT, SIDES };

// The colour of line t (0 at the outer edge) of a side.
COLORREF LineColour(int t, int side, int bevel, int matte, COLORREF colour, const FRAMETONES &tones)
{
  const bool litSide = side == TOP || side == LEFT;
  if (t < bevel - 1) return litSide ? tones.Accent : tones.Shadow;        // the outer bevel
  if (t == bevel - 1) return litSide ? tones.Highlight : tones.Trough;    // its inner edge
  if (t < bevel + matte) return colour;                                   // the matte band
  if (t == bevel + matte) return litSide ? tones.Trough : tones.Highlight; // the inner bevel's outer edge
  return litSide ? tones.Shadow : tones.Accent;                           // the inner bevel
}

void PutColour(BYTE *pixel, COLORREF c)
{
  pixel[0] = GetBValue(c);
  pixel[1] = GetGValue(c);
  pixel[2] = GetRValue(c);
}

// The frame around a 24-bit image.
HDIB FrameImage(HDIB image, int bevel, int matte, COLORREF matteColour)
{
  const int a = 2 * bevel + matte;
  BITMAPINFOHEADER *bi = LockSoundDib(image);
  if (!bi) return 0;
  const int64_t width = (int64_t)bi->biWidth + 2 * a, height = (int64_t)bi->biHeight + 2 * a;
  UnlockDib(image);
  BITMAPINFOHEADER *out;
  HDIB result = width <= INT32_MAX && height <= INT32_MAX ? BeginNewImage(image, (int)width, (int)height, nullptr, 0, &bi, &out) : 0;
  if (!result) return 0;
  const LONG W = out->biWidth, H = out->biHeight;
  // The picture, row by row (the top row of the result is its last stored row).
  const size_t bytes = (size_t)bi->biWidth * 3;
  for (LONG s = 0; s < bi->biHeight; s++) memcpy(StoredRow(out, s + a) + (size_t)a * 3, StoredRow(bi, s), bytes);
  FRAMETONES tones;
  MakeFrameTones(matteColour, &tones);
  const COLORREF colour = matteColour & 0xFFFFFF;
  for (int side = TOP; side < SIDES; side++)
    for (int t = 0; t < a; t++) {
      const COLORREF c = LineColour(t, side, bevel, matte, colour, tones);
      if (side == TOP || side == BOTTOM) { // row t from the top or the bottom, columns t to W - 1 - t
        BYTE *row = StoredRow(out, side == TOP ? H - 1 - t : t);
        for (LONG x = t; x <= W - 1 - t; x++) PutColour(row + 3 * (size_t)x, c);
      } else { // column t from the left or the right, rows t to H - 1 - t
        const size_t column = 3 * (size_t)(side == LEFT ? t : W - 1 - t);
        for (LONG s = t; s <= H - 1 - t; s++) PutColour(StoredRow(out, s) + column, c);
      }
    }
  return EndNewImage(image, result, true);
}

// The frame is made around true-colour pixels: a grey source is widened like a paletted one.
const bool kGreyToo = false;

} // namespace

void MakeFrameTones(COLORREF matte, FRAMETONES *tones)
{
  tones->Highlight = ToneOf(matte, 175, 20400);
  tones->Accent = ToneOf(matte, 130, 31875);
  tones->Shadow = ToneOf(matte, 135, 0);
  tones->Trough = ToneOf(matte, 110, 0);
}


HDIB FilterFrame(HDIB source, FILTERPARAM *param)
{
  const int bevel = param->FrameBevel, matte = param->FrameMatte;
  if (bevel < 0 || matte < 0 || bevel > 0xFFFF || matte > 0xFFFF) return 0;
  return FilterOnPixels(source, kGreyToo, [&](HDIB image, int) { return FrameImage(image, bevel, matte, param->MatteColour); });
}

void FilterFrameImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run)
{
  const int64_t a = 2 * (int64_t)param->FrameBevel + param->FrameMatte;
  // A source of other than 24 bits is framed as its true-colour copy, held while the frame is made.
  FilterOnPixelsImages(w, h, bits, param->ImageType, kGreyToo, run,
                       [&](unsigned depth) { FilterMakeImage(run, w + 2 * a, h + 2 * a, depth); });
}
