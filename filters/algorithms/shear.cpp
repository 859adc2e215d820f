// Shearing a block of an image in place, cropping a sheared picture out of its canvas, and the Shear filter.
#include "shear.h"
#include "dibrows.h"
#include "imageutil.h"
#include "rowwalk.h"
#include <immintrin.h>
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

// Value -1 read as channel bytes: what a read outside the image blends as.
const BYTE outsideBytes[3] = {255, 255, 255};

// The blend of a line (its weight the same all along) byte by byte: first[i] with weight 1 - w/255 and
// second[i] with w/255, rounded, exactly as CompositeAtop takes each channel with coverage 0 (its factor and
// divisor are then both 1). out may overlap first and second as a shear's line does: the bytes are walked
// upwards, or downwards when descending, so that each is read before it is written over.
typedef void (*BLENDSPAN)(const BYTE *first, const BYTE *second, BYTE *out, size_t bytes, double k1, double k2,
                          bool descending);

inline BYTE BlendByte(BYTE first, BYTE second, double k1, double k2) { return (BYTE)(int)(k1 * first + k2 * second + 0.5); }

void BlendSpanPlain(const BYTE *first, const BYTE *second, BYTE *out, size_t bytes, double k1, double k2,
                    bool descending)
{
  if (descending)
    for (size_t i = bytes; i-- > 0;) out[i] = BlendByte(first[i], second[i], k1, k2);
  else
    for (size_t i = 0; i < bytes; i++) out[i] = BlendByte(first[i], second[i], k1, k2);
}

// Eight bytes at i: both products in double precision, summed, rounded and truncated as BlendByte does.
inline __attribute__((target("avx2"), always_inline)) void BlendEight(const BYTE *first, const BYTE *second,
                                                                         BYTE *out, __m256d k1, __m256d k2,
                                                                         __m256d half)
{
  const __m256i a = _mm256_cvtepu8_epi32(_mm_loadl_epi64((const __m128i *)first));
  const __m256i b = _mm256_cvtepu8_epi32(_mm_loadl_epi64((const __m128i *)second));
  const __m256d lo = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(k1, _mm256_cvtepi32_pd(_mm256_castsi256_si128(a))),
                                                 _mm256_mul_pd(k2, _mm256_cvtepi32_pd(_mm256_castsi256_si128(b)))),
                                   half);
  const __m256d hi = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(k1, _mm256_cvtepi32_pd(_mm256_extracti128_si256(a, 1))),
                                                 _mm256_mul_pd(k2, _mm256_cvtepi32_pd(_mm256_extracti128_si256(b, 1)))),
                                   half);
  const __m128i words = _mm_packus_epi32(_mm256_cvttpd_epi32(lo), _mm256_cvttpd_epi32(hi));
  _mm_storel_epi64((__m128i *)out, _mm_packus_epi16(words, words));
}

// Eight bytes at a time: a chunk's bytes are all read before it writes, and a shear's target lies a whole
// pixel or more behind its sources, so no chunk writes over bytes a later one reads.
__attribute__((target("avx2"))) void BlendSpanWide(const BYTE *first, const BYTE *second, BYTE *out, size_t bytes,
                                                   double k1, double k2, bool descending)
{
  const __m256d a = _mm256_set1_pd(k1), b = _mm256_set1_pd(k2), half = _mm256_set1_pd(0.5);
  if (descending) {
    size_t i = bytes;
    for (; i >= 8; i -= 8) BlendEight(first + i - 8, second + i - 8, out + i - 8, a, b, half);
    while (i-- > 0) out[i] = BlendByte(first[i], second[i], k1, k2);
  } else {
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) BlendEight(first + i, second + i, out + i, a, b, half);
    for (; i < bytes; i++) out[i] = BlendByte(first[i], second[i], k1, k2);
  }
}

BLENDSPAN ChooseBlendSpan() { return __builtin_cpu_supports("avx2") ? BlendSpanWide : BlendSpanPlain; }

// The shear of one line of NC-byte pixels lying one after another (a row of an 8 or 24-bit image, or a
// column copied out of one): position p at base + (p - first) x NC for the positions the shear reads and
// writes, positions outside 0 .. length - 1 outside the image. The rule of ShearLine, with the pixels that
// move as a whole stretch blended in one span.
template <int NC>
void ShearByteLine(BYTE *base, int64_t first, int64_t length, int64_t offset, int64_t count, double displacement,
                   const BYTE *background, BLENDSPAN span)
{
  if (displacement == 0) return;
  const bool left = displacement < 0;
  if (left) displacement = -displacement;
  const double whole = floor(displacement), weight = 255 * (displacement - whole);
  const double k1 = 1 - weight / 255, k2 = weight / 255;
  const int64_t step = (int64_t)whole + 1;
  auto at = [&](int64_t p) { return base + (ptrdiff_t)(p - first) * NC; };
  auto inside = [&](int64_t p) { return p >= 0 && p < length; };
  auto read = [&](int64_t p) -> const BYTE * { return inside(p) ? at(p) : outsideBytes; };
  auto write = [&](int64_t t, const BYTE *a, const BYTE *b) {
    if (!inside(t)) return;
    BYTE v[NC];
    for (int k = 0; k < NC; k++) v[k] = BlendByte(a[k], b[k], k1, k2);
    memcpy(at(t), v, NC);
  };
  auto matte = [&](int64_t t) {
    if (inside(t)) memcpy(at(t), background, NC);
  };
  const BYTE *previous = background;
  int64_t i = 0;
  if (left) {
    int64_t s = offset, t = offset - step;
    for (; i < count && offset + i < step; i++) {
      previous = read(++s);
      t++;
    }
    if (i < count) {
      write(t++, previous, read(s));
      previous = read(s++);
      i++;
    }
    // The rest: each written one pixel on from the pixel before it.
    const int64_t n = count - i;
    if (n > 0 && inside(s - 1) && inside(s + n - 1) && inside(t) && inside(t + n - 1)) {
      span(at(s - 1), at(s), at(t), (size_t)n * NC, k1, k2, false);
      s += n;
      t += n;
      previous = at(s - 1);
      i = count;
    }
    for (; i < count; i++) {
      write(t++, previous, read(s));
      previous = read(s++);
    }
    write(t, previous, background);
    for (int64_t k = 1; k < step; k++) matte(t + k);
    return;
  }
  int64_t s = offset + count, t = s + step;
  // The last position of the line is never a target of the moved pixels.
  for (; i < count && offset + count + step - i >= length; i++) {
    s--;
    t--;
  }
  if (i < count) {
    s--;
    t--;
    write(t, previous, read(s));
    previous = read(s);
    i++;
  }
  const int64_t n = count - i;
  if (n > 0 && inside(s - n) && inside(s) && inside(t - n) && inside(t - 1)) {
    span(at(s - n + 1), at(s - n), at(t - n), (size_t)n * NC, k1, k2, true);
    s -= n;
    t -= n;
    previous = at(s);
    i = count;
  }
  for (; i < count; i++) {
    s--;
    t--;
    write(t, previous, read(s));
    previous = read(s);
  }
  t--;
  write(t, previous, background);
  for (int64_t k = 1; k < step; k++) matte(t - k);
}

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
// of the move; the positions left behind take the matte. The rule itself, pixel by pixel, for the depths
// that are not walked byte by byte.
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

// The reach of a line's shear: the most its pixels move, plus the blends and matte left behind.
inline int64_t Reach(double factor, int64_t lines) { return (int64_t)(fabs(factor) * ((double)lines / 2 + 1)) + 2; }

// Every line of the block along one axis at 8 or 24 bits: rows sheared where they lie; columns a strip of
// neighbours at a time, copied out one after another (so that each column's pixels lie together), sheared
// there and copied back.
template <int NC>
bool ShearBytes(BITMAPINFOHEADER *bi, bool horizontal, double factor, int64_t width, int64_t height, int64_t xoffset,
                int64_t yoffset, int32_t background)
{
  static const BLENDSPAN span = ChooseBlendSpan();
  const PICTURE p = PictureOf(bi);
  BYTE matte[NC];
  ValueBytes<NC>(background, matte);
  const int64_t lines = horizontal ? height : width, along = horizontal ? width : height;
  const int64_t first = horizontal ? yoffset : xoffset, offset = horizontal ? xoffset : yoffset;
  const int64_t limit = horizontal ? p.height : p.width, length = horizontal ? p.width : p.height;
  auto displacement = [&](int64_t i) { return factor * ((double)i - (double)lines / 2); };
  auto row = [&](int64_t r) { return p.bits + p.stride * (size_t)(p.height - 1 - r); };
  if (horizontal) {
    for (int64_t i = 0; i < lines; i++) {
      const int64_t r = first + i;
      if (r >= 0 && r < limit) ShearByteLine<NC>(row(r), 0, length, offset, along, displacement(i), matte, span);
    }
    return true;
  }
  // The rows a column's shear reads and writes, held for a strip of columns.
  const int kStrip = 64;
  const int64_t reach = Reach(factor, lines);
  const int64_t top = offset - reach < 0 ? 0 : offset - reach;
  const int64_t bottom = offset + along + reach > length ? length : offset + along + reach;
  if (top >= bottom) return true;
  const int64_t rows = bottom - top;
  BYTE *strip = (BYTE *)AllocWork((uint64_t)rows * kStrip + 1, NC);
  if (!strip) return false;
  for (int64_t i0 = 0; i0 < lines; i0 += kStrip) {
    // The columns of the strip that lie in the image.
    int64_t c0 = first + i0, c1 = first + (i0 + kStrip < lines ? i0 + kStrip : lines);
    if (c0 < 0) c0 = 0;
    if (c1 > limit) c1 = limit;
    if (c0 >= c1) continue;
    const int64_t columns = c1 - c0;
    for (int64_t r = top; r < bottom; r++) {
      const BYTE *from = row(r) + (size_t)c0 * NC;
      for (int64_t j = 0; j < columns; j++) memcpy(strip + (size_t)(j * rows + r - top) * NC, from + j * NC, NC);
    }
    for (int64_t j = 0; j < columns; j++)
      ShearByteLine<NC>(strip + (size_t)(j * rows) * NC, top, length, offset, along, displacement(c0 + j - first), matte,
                        span);
    for (int64_t r = top; r < bottom; r++) {
      BYTE *to = row(r) + (size_t)c0 * NC;
      for (int64_t j = 0; j < columns; j++) memcpy(to + j * NC, strip + (size_t)(j * rows + r - top) * NC, NC);
    }
  }
  free(strip);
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

// The rectangle of a crop cut to a W x H image, as the image library's crop is then given it.
static RECT ClipCropRectangle(int W, int H, const _RectangleInfo *r)
{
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
  return {(LONG)x, (LONG)y, (LONG)(x + width), (LONG)(y + height)};
}

HDIB CropImage(HDIB image, const _RectangleInfo *r)
{
  int W, H;
  if (!GetBitmapDimensions(image, &W, &H, nullptr, nullptr)) return 0;
  if (r->Width == 0 && r->Height == 0) return 0;
  const RECT rect = ClipCropRectangle(W, H, r);
  return CropImage(image, &rect);
}

// The bounding box of the sheared w x h rectangle centred on a W x H image.
static _RectangleInfo FitRectangle(int W, int H, double sx, double sy, double w, double h, int thirdShear)
{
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
  return {(int32_t)(maxX - minX + 0.5), (int32_t)(maxY - minY + 0.5), (int32_t)(minX + 0.5), (int32_t)(minY + 0.5)};
}

HDIB CropToFitImage(HDIB image, double sx, double sy, double w, double h, int thirdShear)
{
  int W, H;
  if (!GetBitmapDimensions(image, &W, &H, nullptr, nullptr)) return 0;
  const _RectangleInfo r = FitRectangle(W, H, sx, sy, w, h, thirdShear);
  return CropImage(image, &r);
}

void FilterCropToFitImages(FILTERIMAGES *run, int W, int H, unsigned bits, double sx, double sy, double w, double h,
                           int thirdShear, int64_t *width, int64_t *height)
{
  *width = *height = 0;
  const _RectangleInfo r = FitRectangle(W, H, sx, sy, w, h, thirdShear);
  if (r.Width == 0 && r.Height == 0) return;
  // The library's crop takes the rectangle's corners in either order.
  const RECT c = ClipCropRectangle(W, H, &r);
  *width = c.right > c.left ? c.right - c.left : c.left - c.right;
  *height = c.bottom > c.top ? c.bottom - c.top : c.top - c.bottom;
  FilterMakeImage(run, *width, *height, bits);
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

void FilterShearImages(int W, int H, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run)
{
  const double ax = param->ShearDegreeX - 30, ay = param->ShearDegreeY - 30;
  const double sx = -tan(ax * kPi / 180 / 2), sy = sin(ay * kPi / 180);
  if (sx == 0 && sy == 0) {
    FilterMakeImage(run, W, H, bits);
    return;
  }
  const SHEARCANVAS c = ShearCanvas(W, H, sx, sy, -0.5);
  const int64_t canvasW = W + 2 * (int64_t)c.XMargin, canvasH = H + 2 * (int64_t)c.YMargin;
  FilterMakeImage(run, canvasW, canvasH, bits);
  if (run->Refusal) return;
  int64_t cropW, cropH;
  FilterCropToFitImages(run, (int)canvasW, (int)canvasH, bits, sx, sy, W, H, 1, &cropW, &cropH);
  // Without a crop the canvas itself is the result.
  if (cropW || cropH) FilterFreeImage(run, canvasW, canvasH, bits);
}
