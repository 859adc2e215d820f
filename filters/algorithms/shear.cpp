// Shearing a block of an image in place, cropping a sheared picture out of its canvas, and the Shear filter.
#include "shear.h"
#include "dibrows.h"
#include "imageutil.h"
#include "rowwalk.h"
#include <math.h>
#include <stdlib.h>
#include <string.h>

const double kPi = 3.141592653589793;

int32_t CompositeAtop(int32_t first, double weight, int32_t second, double coverage)
{
  double d = 1 - coverage / 255;
  if (d <= 0.000001) d = 1;
  int32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double a = (first >> shift) & 0xFF, b = (second >> shift) & 0xFF;
    result |= (int32_t)(((1 - weight / 255) * a + (weight / 255) * b) * (1 - coverage / 255) / d + 0.5) << shift;
  }
  return result;
}

namespace {

// The blend of one line of a shear (its weight is the same all along): the two products of every channel
// value, so that blending a channel is two look-ups, an addition and the rounding. With coverage 0 the
// blend's factor and divisor are both 1, so these give exactly what CompositeAtop gives.
struct BLENDTABLE {
  double First[256], Second[256];
};

void MakeBlendTable(BLENDTABLE &table, double weight)
{
  for (int v = 0; v < 256; v++) {
    table.First[v] = (1 - weight / 255) * v;
    table.Second[v] = (weight / 255) * v;
  }
}

inline BYTE Blend(const BLENDTABLE &table, BYTE first, BYTE second)
{
  return (BYTE)(int)(table.First[first] + table.Second[second] + 0.5);
}

// Value -1 read as channel bytes: what a read outside the image blends as.
const BYTE outsideBytes[3] = {255, 255, 255};

// One row or column of a true-colour (3 channel bytes a pixel) or 8-bit (1) image: the line as it was
// before the shear, read from a copy, and the line in the image, written. Positions count along the line.
template <int NC> struct BYTELINE {
  typedef const BYTE *PIXEL;
  const BYTE *Before;  // the line's pixels before the shear, NC bytes each
  BYTE *Image;         // position 0 of the line in the image
  ptrdiff_t Pitch;     // bytes from one position to the next in the image
  int64_t Length;
  BYTE Background[NC];
  BLENDTABLE Table;

  void SetWeight(double weight) { MakeBlendTable(Table, weight); }
  PIXEL Read(int64_t s) const { return s >= 0 && s < Length ? Before + s * NC : outsideBytes; }
  PIXEL Matte() const { return Background; }
  void Write(int64_t t, PIXEL first, PIXEL second) const
  {
    if (t < 0 || t >= Length) return;
    BYTE *p = Image + t * Pitch;
    for (int k = 0; k < NC; k++) p[k] = Blend(Table, first[k], second[k]);
  }
  void WriteMatte(int64_t t) const
  {
    if (t < 0 || t >= Length) return;
    memcpy(Image + t * Pitch, Background, NC);
  }
};

// One row or column of an image of any other depth, read and written in place through the pixel functions
// (the shear only ever reads ahead of what it writes).
struct VALUELINE {
  typedef int32_t PIXEL;
  BITMAPINFOHEADER *Image;
  bool Row;         // a row (positions are columns) or a column (positions are rows)
  int Index;        // which row or column
  int64_t Length;
  int32_t Background;
  double Weight;

  void SetWeight(double weight) { Weight = weight; }
  PIXEL Read(int64_t s) const { return Row ? GetDibPixel(Image, (int)s, Index) : GetDibPixel(Image, Index, (int)s); }
  PIXEL Matte() const { return Background; }
  void Put(int64_t t, int32_t value) const
  {
    if (t < 0 || t >= Length) return;
    if (Row) PutDibPixel(Image, (int)t, Index, value);
    else PutDibPixel(Image, Index, (int)t, value);
  }
  void Write(int64_t t, PIXEL first, PIXEL second) const { Put(t, CompositeAtop(first, Weight, second, 0)); }
  void WriteMatte(int64_t t) const { Put(t, Background); }
};

// Moves count pixels of a line from offset by the displacement (towards higher positions when positive),
// each written as the blend of the pixel before it in the direction of travel and itself by the fraction
// of the move; the positions left behind take the matte.
template <class LINE> void ShearLine(LINE &line, int64_t offset, int64_t count, double displacement)
{
  if (displacement == 0) return;
  const bool left = displacement < 0;
  if (left) displacement = -displacement;
  const double whole = floor(displacement);
  line.SetWeight(255 * (displacement - whole));
  const int64_t step = (int64_t)whole + 1;
  typename LINE::PIXEL previous = line.Matte();
  if (left) {
    int64_t s = offset, t = offset - step;
    for (int64_t i = 0; i < count; i++) {
      if (offset + i < step) {
        previous = line.Read(++s);
        t++;
        continue;
      }
      line.Write(t++, previous, line.Read(s));
      previous = line.Read(s++);
    }
    line.Write(t, previous, line.Matte());
    for (int64_t k = 1; k < step; k++) line.WriteMatte(t + k);
    return;
  }
  int64_t s = offset + count, t = s + step;
  for (int64_t i = 0; i < count; i++) {
    s--;
    t--;
    // The last position of the line is never a target of the moved pixels.
    if (offset + count + step - i >= line.Length) continue;
    line.Write(t, previous, line.Read(s));
    previous = line.Read(s);
  }
  t--;
  line.Write(t, previous, line.Matte());
  for (int64_t k = 1; k < step; k++) line.WriteMatte(t - k);
}

// The stored bytes of a colour value at a depth walked byte by byte.
template <int NC> void ValueBytes(int32_t value, BYTE *bytes)
{
  if (NC == 1) bytes[0] = (BYTE)value;
  else {
    bytes[0] = (BYTE)(value >> 16);
    bytes[1] = (BYTE)(value >> 8);
    bytes[2] = (BYTE)value;
  }
}

// Every line of the block along one axis: rows when horizontal, else columns. Lines of 8 and 24-bit
// images go through a copy of the line and the blend tables; other depths through the pixel functions.
template <int NC>
bool ShearBytes(BITMAPINFOHEADER *bi, bool horizontal, double factor, int64_t width, int64_t height, int64_t xoffset,
                int64_t yoffset, int32_t background)
{
  const PICTURE p = PictureOf(bi);
  BYTELINE<NC> line;
  line.Length = horizontal ? p.width : p.height;
  BYTE *copy = (BYTE *)AllocWork((uint64_t)line.Length + 1, NC);
  if (!copy) return false;
  line.Before = copy;
  ValueBytes<NC>(background, line.Background);
  const int64_t lines = horizontal ? height : width, along = horizontal ? width : height;
  const int64_t first = horizontal ? yoffset : xoffset, offset = horizontal ? xoffset : yoffset;
  const int64_t limit = horizontal ? p.height : p.width;
  for (int64_t i = 0; i < lines; i++) {
    const int64_t index = first + i;
    const double displacement = factor * ((double)i - (double)lines / 2);
    if (index < 0 || index >= limit || displacement == 0) continue;
    if (horizontal) {
      line.Image = p.bits + p.stride * (size_t)(p.height - 1 - index);
      line.Pitch = NC;
      memcpy(copy, line.Image, (size_t)line.Length * NC);
    } else {
      // A column runs from the top row, the last one stored, downwards in memory.
      line.Image = p.bits + p.stride * (size_t)(p.height - 1) + (size_t)index * NC;
      line.Pitch = -(ptrdiff_t)p.stride;
      for (int64_t y = 0; y < line.Length; y++) memcpy(copy + y * NC, line.Image + y * line.Pitch, NC);
    }
    ShearLine(line, offset, along, displacement);
  }
  free(copy);
  return true;
}

void Shear(BITMAPINFOHEADER *bi, bool horizontal, double factor, unsigned width, unsigned height, int xoffset,
           int yoffset, int32_t background)
{
  if (factor == 0) return;
  if (bi->biBitCount == 24 && ShearBytes<3>(bi, horizontal, factor, width, height, xoffset, yoffset, background)) return;
  if (bi->biBitCount == 8 && ShearBytes<1>(bi, horizontal, factor, width, height, xoffset, yoffset, background)) return;
  VALUELINE line;
  line.Image = bi;
  line.Row = horizontal;
  line.Length = horizontal ? bi->biWidth : bi->biHeight;
  line.Background = background;
  const int64_t lines = horizontal ? height : width, along = horizontal ? width : height;
  for (int64_t i = 0; i < lines; i++) {
    line.Index = (int)((horizontal ? yoffset : xoffset) + i);
    ShearLine(line, horizontal ? xoffset : yoffset, along, factor * ((double)i - (double)lines / 2));
  }
}

} // namespace

void XShearImage(BITMAPINFOHEADER *bi, double factor, unsigned width, unsigned height, int xoffset, int yoffset,
                 int32_t background)
{
  Shear(bi, true, factor, width, height, xoffset, yoffset, background);
}

void YShearImage(BITMAPINFOHEADER *bi, double factor, unsigned width, unsigned height, int xoffset, int yoffset,
                 int32_t background)
{
  Shear(bi, false, factor, width, height, xoffset, yoffset, background);
}

HDIB CropImage(HDIB image, const _RectangleInfo *r)
{
  int W, H;
  if (!GetBitmapDimensions(image, &W, &H, nullptr, nullptr)) return 0;
  if (r->Width == 0 && r->Height == 0) return 0;
  int64_t x = r->X, y = r->Y, width = r->Width, height = r->Height;
  if (x + width > W) width = W - x;
  if (y + height > H) height = H - y;
  if (x < 0) {
    width += x;
    x = 0;
  }
  if (y < 0) {
    height += y;
    y = 0;
  }
  const RECT rect = {(LONG)x, (LONG)y, (LONG)(x + width), (LONG)(y + height)};
  return CropImage(image, &rect);
}

HDIB CropToFitImage(HDIB image, double sx, double sy, double w, double h, int thirdShear)
{
  int W, H;
  if (!GetBitmapDimensions(image, &W, &H, nullptr, nullptr)) return 0;
  const double corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}};
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < 4; i++) {
    double x = corners[i][0], y = corners[i][1];
    x = x + sx * y;
    y = y + sy * x;
    if (thirdShear) x = x + sx * y;
    x = x + W / 2.0;
    y = y + H / 2.0;
    if (i == 0 || x < minX) minX = x;
    if (i == 0 || x > maxX) maxX = x;
    if (i == 0 || y < minY) minY = y;
    if (i == 0 || y > maxY) maxY = y;
  }
  const _RectangleInfo r = {(int32_t)(maxX - minX + 0.5), (int32_t)(maxY - minY + 0.5), (int32_t)(minX + 0.5),
                            (int32_t)(minY + 0.5)};
  return CropImage(image, &r);
}

SHEARCANVAS ShearCanvas(int w, int h, double sx, double sy, double yRounding)
{
  SHEARCANVAS c;
  c.XMargin = (int)(fabs(2 * h * sy) + 0.5);
  c.ShearedWidth = (int)(fabs(h * sx) + w + 0.5);
  c.YMargin = (int)(fabs(c.ShearedWidth * sy) + yRounding);
  return c;
}

HDIB FilterShear(HDIB source, FILTERPARAM *param)
{
  const double ax = param->ShearDegreeX - 30, ay = param->ShearDegreeY - 30;
  const double sx = -tan(ax * kPi / 180 / 2), sy = sin(ay * kPi / 180);
  if (sx == 0 && sy == 0) return DuplicateObject(source);
  int W, H;
  if (!GetBitmapDimensions(source, &W, &H, nullptr, nullptr)) return 0;
  const SHEARCANVAS c = ShearCanvas(W, H, sx, sy, -0.5);
  const int64_t canvasW = W + 2 * (int64_t)c.XMargin, canvasH = H + 2 * (int64_t)c.YMargin;
  if (!FitsImageSide(canvasW) || !FitsImageSide(canvasH)) return 0;
  HDIB canvas = MattImage(source, (int)canvasW, (int)canvasH, c.XMargin, c.YMargin, (int32_t)param->MatteColour);
  BITMAPINFOHEADER *bi = canvas ? LockDib(canvas) : nullptr;
  if (!bi) {
    if (canvas) GlobalFree(canvas);
    return 0;
  }
  const int32_t matte = (int32_t)param->MatteColour;
  XShearImage(bi, sx, W, H, c.XMargin, (int)((canvasH - H) / 2), matte);
  YShearImage(bi, sy, c.ShearedWidth, H, (int)((canvasW - c.ShearedWidth) / 2), c.YMargin, matte);
  UnlockDib(canvas);
  HDIB cropped = CropToFitImage(canvas, sx, sy, W, H, 1);
  if (!cropped) return canvas;
  GlobalFree(canvas);
  return cropped;
}
