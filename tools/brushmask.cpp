// Brush masks: squares, discs and rounded squares filled into 8-bit grey images, the soft mask's rings and
// blur, the pen nib's flattening and turn; and stamping a mask into an image under the per-stroke
// coverage rule.
#include "brushmask.h"
#include <string.h>
#include "convolve.h"
#include "coverage.h"
#include "dibrows.h"
#include "palette.h"
#include "rotate.h"

namespace {

// The level a grey colour stands for.
BYTE Level(COLORREF grey) { return (BYTE)(grey & 0xFF); }

BYTE *PictureRow(BITMAPINFOHEADER *bi, int y) { return StoredRow(bi, bi->biHeight - 1 - y); }
const BYTE *PictureRow(const BITMAPINFOHEADER *bi, int y) { return StoredRow(bi, bi->biHeight - 1 - y); }

enum class Fill { Rectangle, Ellipse, RoundRectangle };

// Fills a box as a filled shape without an outline does: columns left to right - 2 and rows top to
// bottom - 2; the ellipse and the rounded rectangle (corner ellipse corner by corner pixels) are inscribed
// in that area. An empty or inverted box fills nothing.
void FillBox(BITMAPINFOHEADER *mask, int left, int top, int right, int bottom, Fill kind, BYTE level, int corner = 0)
{
  int w = right - 1 - left, h = bottom - 1 - top;
  if (w <= 0 || h <= 0) return;
  double cx = left + w / 2.0, cy = top + h / 2.0, rx = w / 2.0, ry = h / 2.0;
  double ex = corner / 2.0 < rx ? corner / 2.0 : rx, ey = corner / 2.0 < ry ? corner / 2.0 : ry;
  for (int y = top; y < top + h; y++) {
    if (y < 0 || y >= mask->biHeight) continue;
    BYTE *row = PictureRow(mask, y);
    double py = y + 0.5;
    for (int x = left; x < left + w; x++) {
      if (x < 0 || x >= mask->biWidth) continue;
      double px = x + 0.5;
      bool inside = true;
      if (kind == Fill::Ellipse) {
        double u = (px - cx) / rx, v = (py - cy) / ry;
        inside = u * u + v * v <= 1.0;
      } else if (kind == Fill::RoundRectangle && ex > 0 && ey > 0) {
        // Inside the rectangle, and inside the corner ellipse when in a corner square.
        double ax = px < left + ex ? left + ex : px > left + w - ex ? left + w - ex : px;
        double ay = py < top + ey ? top + ey : py > top + h - ey ? top + h - ey : py;
        double u = (px - ax) / ex, v = (py - ay) / ey;
        inside = u * u + v * v <= 1.0;
      }
      if (inside) row[x] = level;
    }
  }
}

// A new mask of that side filled with the background level, locked into *bi.
HDIB NewMask(int side, COLORREF background, BITMAPINFOHEADER **bi)
{
  BYTE grey[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  HDIB mask = CreateDib(side, side, grey, 8);
  *bi = LockDib(mask);
  if (!*bi) {
    if (mask) GlobalFree(mask);
    return 0;
  }
  for (int y = 0; y < side; y++) memset(PictureRow(*bi, y), Level(background), side);
  return mask;
}

// Replaces image by made (freeing image); 0 when made is 0.
HDIB Replace(HDIB image, HDIB made)
{
  GlobalFree(image);
  return made;
}

} // namespace

int SoftBrushRings(int size, int softness)
{
  int r = size / 2, t = r * softness / 100;
  int g = t < 1 ? 1 : t;
  if (g > r - 1) g = r - 1;
  int least = size < 8 ? size : 8;
  return r - g > least ? r - g : least;
}

// A mask whose shape fills the box inside the margin with the foreground level: the hard masks and every
// mask of size 3 or less.
static HDIB FilledMask(int size, Fill kind, COLORREF background, COLORREF foreground)
{
  const int side = size + 2 * BRUSH_MARGIN;
  BITMAPINFOHEADER *bi;
  HDIB mask = NewMask(side, background, &bi);
  if (!mask) return 0;
  FillBox(bi, BRUSH_MARGIN, BRUSH_MARGIN, side - 1, side - 1, kind, Level(foreground));
  UnlockDib(mask);
  return mask;
}

static int ClampSize(int size) { return size < 1 ? 1 : size > BRUSH_SIZE_MAX ? BRUSH_SIZE_MAX : size; }

// Rings from the background at the edge to the foreground inside: ring i fills the box i pixels in from
// the margin, the last ring and the centre pixel at the foreground.
static HDIB RingMask(int size, int n, int shape, COLORREF background, COLORREF foreground)
{
  const int side = size + 2 * BRUSH_MARGIN, edge = side - 1;
  BITMAPINFOHEADER *bi;
  HDIB mask = NewMask(side, background, &bi);
  if (!mask) return 0;
  const BYTE full = Level(foreground);
  BYTE ramp[PALETTE_BYTES];
  CreateColourBlend(ramp, background, foreground, n);
  Fill kind = shape == BRUSH_SQUARE ? Fill::RoundRectangle : Fill::Ellipse;
  for (int i = 0; i < n; i++)
    FillBox(bi, BRUSH_MARGIN + i, BRUSH_MARGIN + i, edge - i, edge - i, kind, i == n - 1 ? full : ramp[3 * i], i + 1);
  PictureRow(bi, side / 2)[side / 2] = full;
  UnlockDib(mask);
  return mask;
}

HDIB MakeSoftRings(int size, int softness, int shape, COLORREF background, COLORREF foreground)
{
  size = ClampSize(size);
  if (size <= 3) return FilledMask(size, Fill::Rectangle, background, foreground);
  return RingMask(size, SoftBrushRings(size, softness), shape, background, foreground);
}

int AirbrushRings(int size, int softness)
{
  size = ClampSize(size);
  const int first = SoftBrushRings(size, 1);
  if (first > SoftBrushRings(size, 100)) return SoftBrushRings(size, softness);
  const int r = size / 2, least = r / 2 < 1 ? 1 : r / 2 > 8 ? 8 : r / 2;
  if (least >= first) return first;
  const int s = softness < 1 ? 1 : softness > 100 ? 100 : softness;
  return first - (first - least) * (s - 1) / 99;
}

HDIB MakeAirbrushMask(int size, int softness, int shape, COLORREF background, COLORREF foreground)
{
  size = ClampSize(size);
  if (size <= 3) return FilledMask(size, Fill::Rectangle, background, foreground);
  HDIB rings = RingMask(size, AirbrushRings(size, softness), shape, background, foreground);
  return rings ? Replace(rings, ImposeKernelFilter(rings, &BlurrKernel, 0)) : 0;
}

HDIB MakeBrushMask(int size, int softness, int shape, bool hard, COLORREF background, COLORREF foreground)
{
  size = ClampSize(size);
  if (size <= 3) return FilledMask(size, Fill::Rectangle, background, foreground);
  if (hard) return FilledMask(size, shape == BRUSH_SQUARE ? Fill::Rectangle : Fill::Ellipse, background, foreground);
  HDIB rings = MakeSoftRings(size, softness, shape, background, foreground);
  return rings ? Replace(rings, ImposeKernelFilter(rings, &BlurrKernel, 0)) : 0;
}

// Sets every pixel of a turned binary nib (0 or 255, and whatever the turn filled the corners with) to the
// foreground where it is 255 and to the background elsewhere.
static HDIB SetNibLevels(HDIB nib, COLORREF background, COLORREF foreground)
{
  BITMAPINFOHEADER *bi = nib ? LockDib(nib) : nullptr;
  if (!bi) {
    if (nib) GlobalFree(nib);
    return 0;
  }
  for (int y = 0; y < bi->biHeight; y++) {
    BYTE *row = PictureRow(bi, y);
    for (int x = 0; x < bi->biWidth; x++) row[x] = row[x] == 255 ? Level(foreground) : Level(background);
  }
  UnlockDib(nib);
  return nib;
}

HDIB MakeNibMask(int size, int shape, int flat, int angle, COLORREF background, COLORREF foreground)
{
  size = ClampSize(size);
  if (flat < 0) flat = 0;
  if (flat > 99) flat = 99;
  angle %= 360;
  if (angle < 0) angle += 360;
  const bool turned = size > 2 && !(shape == BRUSH_ROUND && flat == 0) && angle != 0;
  const bool freeTurn = turned && angle != 90 && angle != 180 && angle != 270;
  // A free turn fills the uncovered corners with a value of its own (a grey level's luminance + 1), which
  // is neither level: that nib is drawn in 0 and 255 and given its levels after the turn.
  const COLORREF back = freeTurn ? RGB(0, 0, 0) : background, fore = freeTurn ? RGB(255, 255, 255) : foreground;
  const int side = size + 2 * BRUSH_MARGIN;
  BITMAPINFOHEADER *bi;
  HDIB nib = NewMask(side, back, &bi);
  if (!nib) return 0;
  int c = (100 - flat) * (side - 1) / 100;
  if (c <= 0) c = 1;
  int e = ((side - 1) - c) / 2;
  Fill kind = shape == BRUSH_SQUARE || size <= 2 ? Fill::Rectangle : Fill::Ellipse;
  FillBox(bi, BRUSH_MARGIN, e + BRUSH_MARGIN, side - 1, c + e, kind, Level(fore));
  UnlockDib(nib);
  if (!turned) return nib;
  switch (angle) {
  case 90: return Replace(nib, RotateImage90(nib));
  case 180: return Replace(nib, RotateImage180(nib));
  case 270: return Replace(nib, RotateImage270(nib));
  default: return SetNibLevels(Replace(nib, FreeRotateImageFilter(nib, angle, 0, 0)), background, foreground);
  }
}

RECT StampClip(const STROKEIMAGES &s, int x, int y)
{
  RECT clip = {0, 0, 0, 0};
  if (!s.Image || !s.Brush) return clip;
  const int w = s.Brush->biWidth, h = s.Brush->biHeight;
  // Image pixel of mask pixel (0, 0).
  const int64_t left = (int64_t)s.Scroll.x + x - w / 2, top = (int64_t)s.Scroll.y + y - h / 2;
  int64_t l = left < 0 ? -left : 0, t = top < 0 ? -top : 0;
  int64_t r = (int64_t)s.Image->biWidth - left, b = (int64_t)s.Image->biHeight - top;
  if (r > w) r = w;
  if (b > h) b = h;
  if (l >= r || t >= b) return clip;
  clip = {(LONG)l, (LONG)t, (LONG)r, (LONG)b};
  return clip;
}

// The blend of each of the three low bytes of old towards colour by level m.
static inline uint32_t Blend(uint32_t old, uint32_t colour, unsigned m)
{
  uint32_t out = old & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    unsigned k = (old >> shift) & 0xFF, c = (colour >> shift) & 0xFF;
    out |= (uint32_t)(k * (255 - m) / 255 + c * m / 255) << shift;
  }
  return out;
}

static bool StrokeComplete(const STROKEIMAGES &s) { return s.Image && s.Brush && s.Coverage && s.Copy && s.Work; }

// The coverage rule of one stamp: every mask pixel over the image whose level m is above the pixel's
// coverage raises the coverage to m and writes mix(x, y, the copy's value, m) into the image; the pixels
// under the mask go to the work image.
template <typename MIX> static void CoverageStamp(const STROKEIMAGES &s, int x, int y, MIX mix)
{
  RECT clip = StampClip(s, x, y);
  const int w = s.Brush->biWidth, h = s.Brush->biHeight;
  const int left = s.Scroll.x + x - w / 2, top = s.Scroll.y + y - h / 2;
  const unsigned depth = s.Image->biBitCount;
  for (int i = clip.top; i < clip.bottom; i++) {
    const BYTE *maskRow = PictureRow(s.Brush, i);
    BYTE *imageRow = PictureRow(s.Image, top + i);
    BYTE *workRow = PictureRow(s.Work, i);
    BYTE *coverageRow = PictureRow(s.Coverage, top + i);
    const BYTE *copyRow = PictureRow(s.Copy, top + i);
    for (int j = clip.left; j < clip.right; j++) {
      const unsigned m = maskRow[j];
      BYTE &c = coverageRow[left + j];
      if (c < m) {
        c = (BYTE)m;
        PutRowValue(imageRow, depth, left + j, mix(left + j, top + i, GetRowValue(copyRow, depth, left + j), m));
      }
      PutRowValue(workRow, depth, j, GetRowValue(imageRow, depth, left + j));
    }
  }
}

int StampBrush(const STROKEIMAGES &s, int x, int y, COLORREF colour)
{
  if (!StrokeComplete(s)) return 0;
  if (s.Indexed) {
    // Palette indices do not blend: the colour goes where the mask reaches half its range, as it is.
    CoverageStamp(s, x, y, [colour](int, int, uint32_t k, unsigned m) { return m >= 128 ? (uint32_t)colour : k; });
  } else {
    CoverageStamp(s, x, y, [colour](int, int, uint32_t k, unsigned m) { return Blend(k, colour, m); });
  }
  return 1;
}

bool SameLayout(const BITMAPINFOHEADER *a, const BITMAPINFOHEADER *b)
{
  return a && b && a->biWidth == b->biWidth && a->biHeight == b->biHeight && a->biBitCount == b->biBitCount;
}

int StampBlend(const STROKEIMAGES &s, int x, int y, COLORREF colour, const BITMAPINFOHEADER *source)
{
  if (!StrokeComplete(s)) return 0;
  if (source && !SameLayout(source, s.Image)) return 0;
  CoverageBlend blend(s.Image);
  if (source) {
    const unsigned depth = source->biBitCount;
    CoverageStamp(s, x, y, [&](int px, int py, uint32_t k, unsigned m) {
      return (uint32_t)blend.Mixed((int32_t)k, (COLORREF)GetRowValue(PictureRow(source, py), depth, px), m);
    });
  } else {
    CoverageStamp(s, x, y, [&](int, int, uint32_t k, unsigned m) { return (uint32_t)blend.Mixed((int32_t)k, colour, m); });
  }
  return 1;
}
