// Paper Curl: the geometry of the fold and the roll, and the three passes over the curl square.
#include "papercurl.h"
#include "blockcopy.h"
#include "dibrows.h"
#include "imageutil.h"
#include "resize.h"
#include "truecolour.h"
#include <math.h>
#include <string.h>

namespace {

const double kPi = 3.141592653589793;

// The corner and orientation of a curl.
enum {
  CURL_HORIZONTAL = 0x01, CURL_VERTICAL = 0x02, CURL_LOWERRIGHT = 0x04, CURL_UPPERRIGHT = 0x08,
  CURL_LOWERLEFT = 0x10, CURL_UPPERLEFT = 0x20
};

// Each direction of the list: its flags, and whether the square's side is measured on the height.
struct CURLDIRECTION {
  uint32_t Flags;
  bool OnHeight;
};
const CURLDIRECTION curldirections[8] = {{0x21, false}, {0x09, false}, {0x11, false}, {0x05, false},
                                         {0x22, true},  {0x0A, true},  {0x12, true},  {0x06, true}};

struct CURLPARAM {
  BITMAPINFOHEADER *Source;      // the working copy of the source
  BITMAPINFOHEADER *Background;  // what shows where the page is peeled away
  BITMAPINFOHEADER *Destination; // the result
  COLORREF Colour;               // the roll's colour
  int32_t Size;                  // side of the curl square
  uint32_t Flags;
};

struct VECTOR {
  double x, y;
};
VECTOR VectorSet(double x, double y) { return {x, y}; }
VECTOR VectorAdd(VECTOR a, VECTOR b) { return {a.x + b.x, a.y + b.y}; }
VECTOR VectorSubtract(VECTOR a, VECTOR b) { return {a.x - b.x, a.y - b.y}; }
double VectorLength(VECTOR a) { return sqrt(a.x * a.x + a.y * a.y); }
double InnerProduct(VECTOR a, VECTOR b) { return a.x * b.x + a.y * b.y; }

// The geometry of one run, set by SetCurlModes and InitCurlGeometry and read by the passes. Curl space has
// the image's corner at (sel_width, 0), the fold from (0, 0) to (sel_width, sel_height), y counting upward.
struct CURLSTATE {
  int width, height;
  int sel_x1, sel_y1, sel_x2, sel_y2, true_sel_width, true_sel_height;
  int sel_width, sel_height;
  VECTOR center;
  double radius;
  VECTOR left_tangent, right_tangent;
  double diagl_slope, diagr_slope, diagb_slope, diagm_slope;
  int do_upper_left, do_upper_right, do_lower_left, do_lower_right, do_horizontal, do_vertical;
  BYTE back_color[3];
};

void SetCurlModes(CURLSTATE &s, const CURLPARAM &c)
{
  s.do_upper_left = (c.Flags & CURL_UPPERLEFT) != 0;
  s.do_lower_left = !s.do_upper_left && (c.Flags & CURL_LOWERLEFT);
  s.do_upper_right = !s.do_upper_left && !s.do_lower_left && (c.Flags & CURL_UPPERRIGHT);
  s.do_lower_right = !s.do_upper_left && !s.do_lower_left && !s.do_upper_right;
  s.do_horizontal = (c.Flags & CURL_HORIZONTAL) != 0;
  s.do_vertical = !s.do_horizontal;
}

void InitCurlGeometry(CURLSTATE &s, const CURLPARAM &c)
{
  const int S = c.Size, w = s.width, h = s.height;
  if (s.do_upper_left) s.sel_x1 = 0, s.sel_y1 = 0, s.sel_x2 = S, s.sel_y2 = S;
  else if (s.do_upper_right) s.sel_x1 = w - S, s.sel_y1 = 0, s.sel_x2 = w, s.sel_y2 = S;
  else if (s.do_lower_left) s.sel_x1 = 0, s.sel_y1 = h - S, s.sel_x2 = S, s.sel_y2 = h;
  else s.sel_x1 = w - S, s.sel_y1 = h - S, s.sel_x2 = w, s.sel_y2 = h;
  s.true_sel_width = s.true_sel_height = S;
  s.sel_width = s.do_horizontal ? s.true_sel_height : s.true_sel_width;
  s.sel_height = s.do_horizontal ? s.true_sel_width : s.true_sel_height;
  const double sw = s.sel_width, sh = s.sel_height;
  const double alpha = atan(sh / sw), beta = alpha / 2, k = sw / (cos(beta) + (kPi + alpha) * sin(beta));
  s.center = VectorSet(k * cos(beta), k * sin(beta));
  s.radius = s.center.y;
  s.left_tangent = VectorAdd(s.center, VectorSet(-s.radius * sin(alpha), s.radius * cos(alpha)));
  const VECTOR u = VectorSubtract(s.left_tangent, s.center), v = VectorSet(sw - s.center.x, sh - s.center.y);
  const double turn = -2 * acos(InnerProduct(u, v) / (VectorLength(u) * VectorLength(v)));
  s.right_tangent = VectorAdd(s.center, VectorSet(u.x * cos(turn) - u.y * sin(turn), u.x * sin(turn) + u.y * cos(turn)));
  s.diagl_slope = sw / sh;
  s.diagr_slope = (sw - s.right_tangent.x) / (sh - s.right_tangent.y);
  s.diagb_slope = (s.right_tangent.y - s.left_tangent.y) / (s.right_tangent.x - s.left_tangent.x);
  s.diagm_slope = (sw - s.center.x) / sh;
  s.back_color[0] = GetRValue(c.Colour);
  s.back_color[1] = GetGValue(c.Colour);
  s.back_color[2] = GetBValue(c.Colour);
}

// The point tests of curl space: left of the fold (the flat page), right of the far tangent line, below the
// line through the two tangent points, right of the line from the centre's foot, inside the roll's circle.
bool CurlTestDiagL(const CURLSTATE &s, double x, double y) { return x < s.sel_width + (y - s.sel_height) * s.diagl_slope; }
bool CurlTestDiagR(const CURLSTATE &s, double x, double y) { return x > s.sel_width + (y - s.sel_height) * s.diagr_slope; }
bool CurlTestDiagB(const CURLSTATE &s, double x, double y)
{
  return y < (x - s.right_tangent.x) * s.diagb_slope + s.right_tangent.y;
}
bool CurlTestDiagM(const CURLSTATE &s, double x, double y) { return x > s.sel_width + (y - s.sel_height) * s.diagm_slope; }
bool CurlTestCircle(const CURLSTATE &s, double x, double y)
{
  return VectorLength(VectorSubtract(VectorSet(x, y), s.center)) <= s.radius;
}

// The image pixel of a curl-space point: mirrored and, for the horizontal orientation, transposed onto the
// chosen corner of the square.
void CurlPixelOf(const CURLSTATE &s, int x, int y, int *column, int *row)
{
  if (s.do_upper_left || s.do_lower_left) x = s.sel_width - 1 - x;
  if (s.do_upper_left || s.do_upper_right) y = s.sel_height - 1 - y;
  if (s.do_horizontal) {
    const int S = s.true_sel_width;
    if (s.do_upper_right || s.do_lower_left) {
      const int t = x;
      x = y;
      y = t;
    } else {
      const int t = x;
      x = S - 1 - y;
      y = S - 1 - t;
    }
  }
  *column = s.sel_x1 + x;
  *row = s.sel_y2 - 1 - y;
}

void GetCurlPixel(const CURLSTATE &s, const BITMAPINFOHEADER *image, int x, int y, BYTE *rgb)
{
  int column, row;
  CurlPixelOf(s, x, y, &column, &row);
  int32_t v = column >= 0 && column < s.width && row >= 0 && row < s.height ? GetDibPixel(image, column, row) : NOPIXEL;
  if (v == NOPIXEL) v = 0;
  rgb[0] = (BYTE)v;
  rgb[1] = (BYTE)(v >> 8);
  rgb[2] = (BYTE)(v >> 16);
}

void PutCurlPixel(const CURLSTATE &s, BITMAPINFOHEADER *image, int x, int y, const BYTE *rgb)
{
  int column, row;
  CurlPixelOf(s, x, y, &column, &row);
  if (column < 0 || column >= s.width || row < 0 || row >= s.height) return;
  PutDibPixel(image, column, row, rgb[0] | rgb[1] << 8 | rgb[2] << 16);
}

bool Peeled(const CURLSTATE &s, double x, double y)
{
  return CurlTestDiagR(s, x, y) || (CurlTestDiagM(s, x, y) && CurlTestDiagB(s, x, y) && !CurlTestCircle(s, x, y));
}

// The peeled points take the background, every other point the source pixel.
void CopyCurlArea(const CURLSTATE &s, const CURLPARAM &c)
{
  BYTE rgb[3];
  for (int y = s.sel_height - 1; y >= 0; y--)
    for (int x = 0; x < s.sel_width; x++) {
      GetCurlPixel(s, Peeled(s, x, y) ? c.Background : c.Source, x, y, rgb);
      PutCurlPixel(s, c.Destination, x, y, rgb);
    }
}

// The angle of a point seen from the image's corner, measured from the fold.
double FoldAngle(const CURLSTATE &s, double x, double y)
{
  const VECTOR v = VectorSet(x - s.sel_width, y - s.sel_height), dl = VectorSet(-s.sel_width, -s.sel_height);
  double cosine = InnerProduct(v, dl) / (VectorLength(v) * VectorLength(dl));
  if (cosine < -1) cosine = -1;
  if (cosine > 1) cosine = 1;
  return acos(cosine);
}

// The angle between the fold and the far tangent line, seen from the image's corner.
double CurlSpan(const CURLSTATE &s)
{
  const VECTOR dl = VectorSet(-s.sel_width, -s.sel_height);
  const VECTOR dr = VectorSet(-(s.sel_width - s.right_tangent.x), -(s.sel_height - s.right_tangent.y));
  return acos(InnerProduct(dl, dr) / (VectorLength(dl) * VectorLength(dr)));
}

// The strip of the page next to the roll darkens from the fold to the far tangent line.
void ShadeUnderCurl(const CURLSTATE &s, const CURLPARAM &c)
{
  const double a = CurlSpan(s);
  BYTE rgb[3];
  for (int y = s.sel_height - 1; y >= 0; y--)
    for (int x = 0; x < s.sel_width; x++) {
      if (CurlTestDiagL(s, x, y) || Peeled(s, x, y)) continue;
      const double factor = 1 - FoldAngle(s, x, y) / a;
      GetCurlPixel(s, c.Source, x, y, rgb);
      for (BYTE &b : rgb) b = (BYTE)(int)(b * factor);
      PutCurlPixel(s, c.Destination, x, y, rgb);
    }
}

// The roll: black where it meets the fold, the full curl colour half-way round.
void DrawCurl(const CURLSTATE &s, const CURLPARAM &c)
{
  const double a = CurlSpan(s);
  for (int y = s.sel_height - 1; y >= 0; y--)
    for (int x = 0; x < s.sel_width; x++) {
      if (CurlTestDiagL(s, x, y) || CurlTestDiagR(s, x, y) || CurlTestCircle(s, x, y) || CurlTestDiagB(s, x, y))
        continue;
      const double intensity = pow(sin(FoldAngle(s, x, y) * kPi / a), 1.5);
      BYTE rgb[3];
      for (int k = 0; k < 3; k++) rgb[k] = (BYTE)(int)(s.back_color[k] * intensity);
      PutCurlPixel(s, c.Destination, x, y, rgb);
    }
}

void DoPaperCurl(CURLSTATE &s, const CURLPARAM &c)
{
  InitCurlGeometry(s, c);
  CopyCurlArea(s, c);
  ShadeUnderCurl(s, c);
  DrawCurl(s, c);
}

// The record that scales the working images of "Antialias" by percent: the caller's, with the Resize fields
// of per-axis percent scaling.
FILTERPARAM Scaling(const FILTERPARAM *param, int percent)
{
  FILTERPARAM scaling = *param;
  scaling.ResizeWidth = scaling.ResizeDepth = percent;
  scaling.ResizeInterpolate = scaling.ResizeConstant = 1;
  scaling.ResizeFilter = 0;
  return scaling;
}

// image replaced by its copy scaled by percent; false (image as it was) when that fails.
bool ScaleInPlace(HDIB *image, const FILTERPARAM *param, int percent)
{
  FILTERPARAM scaling = Scaling(param, percent);
  HDIB scaled = FilterResizeImage(*image, &scaling);
  if (!scaled) return false;
  GlobalFree(*image);
  *image = scaled;
  return true;
}

// The uncovered image, widened to true colour and enlarged with the curl, over the background with its
// corner on the curl's corner.
void PlaceUncovered(BITMAPINFOHEADER *background, HDIB uncovered, const CURLSTATE &s, FILTERPARAM *param, bool doubled)
{
  int bits;
  if (!GetBitmapDimensions(uncovered, nullptr, nullptr, &bits, nullptr)) return;
  HDIB copy = bits == 24 ? DuplicateObject(uncovered) : FilterConvertToRGB(uncovered, param);
  if (!copy) return;
  if (doubled) ScaleInPlace(&copy, param, 200);
  BITMAPINFOHEADER *ci = LockDib(copy);
  if (ci) {
    const int dx = background->biWidth - ci->biWidth, dy = background->biHeight - ci->biHeight;
    const int x = s.do_upper_left || s.do_lower_left ? 0 : dx, y = s.do_upper_left || s.do_upper_right ? 0 : dy;
    DibBlt(background, x, y, ci, 0, 0, ci->biWidth, ci->biHeight);
    UnlockDib(copy);
  }
  GlobalFree(copy);
}

// The images of a run at the source's size or, enlarged, at twice it.
void CurlImages(int w, int h, unsigned bits, const FILTERPARAM *param, bool enlarged, FILTERIMAGES *run)
{
  // The working copy, enlarged (the copy freed once the enlarged one is made).
  int64_t W = w, H = h;
  FilterMakeImage(run, w, h, bits);
  if (enlarged) {
    const FILTERPARAM enlarge = Scaling(param, 200);
    FilterResizeImagesOfSize(w, h, bits, &enlarge, run, &W, &H);
    FilterFreeImage(run, w, h, bits);
  }
  if (run->Refusal) return;
  // The result and the background beside it, then the reduction of the enlarged result.
  FilterMakeImage(run, W, H, bits);
  FilterMakeImage(run, W, H, bits);
  FilterFreeImage(run, W, H, bits);
  FilterFreeImage(run, W, H, bits);
  if (enlarged) {
    const FILTERPARAM reduce = Scaling(param, 50);
    FilterResizeImagesOfSize((int)W, (int)H, bits, &reduce, run);
    FilterFreeImage(run, W, H, bits);
  }
}

// Whether "Antialias" works at twice the size: asked for, and the enlarged run fits in what it may take.
bool CurlEnlarges(int w, int h, unsigned bits, const FILTERPARAM *param, uint64_t available)
{
  if (!param->CurlAntialias) return false;
  FILTERIMAGES enlarged = FilterImagesWithin(available);
  CurlImages(w, h, bits, param, true, &enlarged);
  return FilterImagesRefusal(&enlarged) == FILTERSIZE_OK;
}

} // namespace

HDIB FilterPaperCurlOver(HDIB source, FILTERPARAM *param, HDIB uncovered)
{
  int w, h, bits;
  if (!GetBitmapDimensions(source, &w, &h, &bits, nullptr)) return 0;
  // An enlargement that cannot be held beside the rest is not tried: the curl is made at the source's size,
  // as when the enlargement fails.
  const bool enlarge = CurlEnlarges(w, h, (unsigned)bits, param, FilterMemoryAvailable());
  HDIB work = DuplicateObject(source);
  if (!work) return 0;
  const bool doubled = enlarge && ScaleInPlace(&work, param, 200);
  BITMAPINFOHEADER *wi = LockDib(work);
  HDIB result = wi ? CreateDibLike(wi, wi->biWidth, wi->biHeight) : 0;
  HDIB background = wi ? CreateDibLike(wi, wi->biWidth, wi->biHeight) : 0;
  BITMAPINFOHEADER *ri = result ? LockDib(result) : nullptr, *bi = background ? LockDib(background) : nullptr;
  if (!ri || !bi) {
    if (ri) UnlockDib(result);
    if (bi) UnlockDib(background);
    for (HDIB h : {result, background}) if (h) GlobalFree(h);
    if (wi) UnlockDib(work);
    GlobalFree(work);
    return 0;
  }
  CURLSTATE s;
  memset(&s, 0, sizeof s);
  s.width = wi->biWidth;
  s.height = wi->biHeight;
  for (int y = 0; y < s.height; y++)
    for (int x = 0; x < s.width; x++) PutDibPixel(bi, x, y, (int32_t)param->MatteColour);
  CURLPARAM c = {wi, bi, ri, (COLORREF)param->CurlColor, 0, 0};
  if (param->CurlDirection >= 0 && param->CurlDirection < 8) {
    const CURLDIRECTION &d = curldirections[param->CurlDirection];
    c.Flags = d.Flags;
    c.Size = (int32_t)((int64_t)(d.OnHeight ? s.height : s.width) * param->CurlSize / 100);
  }
  SetCurlModes(s, c);
  if (uncovered) PlaceUncovered(bi, uncovered, s, param, doubled);
  memcpy(DibPixels(ri), DibPixels(wi), RowBytes(wi) * (size_t)wi->biHeight);
  DoPaperCurl(s, c);
  UnlockDib(work);
  UnlockDib(background);
  UnlockDib(result);
  GlobalFree(work);
  GlobalFree(background);
  if (doubled) ScaleInPlace(&result, param, 50);
  return result;
}

void FilterPaperCurlImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run)
{
  CurlImages(w, h, bits, param, CurlEnlarges(w, h, bits, param, run->Available), run);
}
