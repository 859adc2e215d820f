// Gradient fills against references written from their definitions: the conical one exactly, the three the
// drawing library renders within a few levels; and the dispatch by fill style.
#include "dibtest.h"
#include "fillstyles.h"
#include <math.h>
#include <limits.h>
#include <string.h>

namespace {

// GDI+ runs for the whole test program, as it does for the paint program.
class DrawlibSession : public ::testing::Environment {
public:
  void SetUp() override
  {
    memset(&session_, 0, sizeof session_);
    session_.Command = WRAPPER_INIT;
    ASSERT_EQ(TNTRWRPR_proc(&session_), 1);
  }
  void TearDown() override
  {
    session_.Command = WRAPPER_DEINIT;
    TNTRWRPR_proc(&session_);
  }

private:
  WRAPPERPARAM session_;
};
::testing::Environment *const session = ::testing::AddGlobalTestEnvironment(new DrawlibSession);

GRADIENT Gradient(int type, int width, int height, COLORREF start, COLORREF end)
{
  GRADIENT g;
  memset(&g, 0, sizeof g);
  g.Type = type;
  g.StartColour = start;
  g.EndColour = end;
  g.Rect = {0, 0, width, height};
  return g;
}

int Channel(COLORREF c, int k) { return (c >> (8 * k)) & 0xFF; }

// The conical gradient from its definition, pixel (x, y) from the top.
COLORREF ConeReference(const GRADIENT &g, int x, int y)
{
  const int W = g.Rect.right - g.Rect.left, H = g.Rect.bottom - g.Rect.top;
  int angle = 360 - g.Angle;
  if (angle < 0) angle += 360;
  const int px = (int)(W * (g.CenterX * 0.01 + 0.5)), py = (int)(H * (0.5 - g.CenterY * 0.01));
  const int dx = x - px, dy = y - py;
  float t;
  if (dx == 0) {
    t = dy > 0 ? 270.0f : 90.0f;
  } else {
    t = (float)(atan((double)dy / dx) * 57.29577951308232);
    if (dx > 0) t += 180;
    while (t < 0) t += 360;
  }
  t = t + angle;
  while (t > 360) t -= 360;
  if (t > 180) t = 360 - t;
  double v = t / 180.0;
  v = floor(v * 256) / 256;
  v = std::min(1.0, std::max(0.0, v));
  COLORREF c = 0;
  for (int k = 0; k < 3; k++)
    c |= (COLORREF)(int)((1 - v) * Channel(g.StartColour, k) + v * Channel(g.EndColour, k)) << (8 * k);
  return c;
}

// Largest difference of any channel between two colours.
int Distance(COLORREF a, COLORREF b)
{
  int d = 0;
  for (int k = 0; k < 3; k++) d = std::max(d, abs(Channel(a, k) - Channel(b, k)));
  return d;
}

COLORREF Mix(COLORREF start, COLORREF end, double v)
{
  COLORREF c = 0;
  for (int k = 0; k < 3; k++)
    c |= (COLORREF)(int)lround((1 - v) * Channel(start, k) + v * Channel(end, k)) << (8 * k);
  return c;
}

} // namespace

TEST(ConicalGradient, EqualsItsDefinition)
{
  const struct { int w, h, angle, cx, cy; COLORREF start, end; } cases[] = {
      {101, 101, 0, 0, 0, 0xFFFFFF, 0x000000}, {64, 40, 90, 0, 0, 0x0000FF, 0xFF8000},
      {64, 40, -90, 20, -30, 0x123456, 0xFEDCBA}, {33, 70, 45, 50, 50, 0xFFFFFF, 0x000000},
      {20, 20, 360, -50, 10, 0x00FF00, 0xFF00FF}, {17, 9, -300, 0, 0, 0x808080, 0x102030}};
  for (auto c : cases) {
    GRADIENT g = Gradient(GRADIENT_CONICAL, c.w, c.h, c.start, c.end);
    g.Angle = c.angle;
    g.CenterX = c.cx;
    g.CenterY = c.cy;
    g.ImageType = IMAGE_TRUECOLOUR;
    LockedDib image(CreateGradient(&g));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->biBitCount, 24);
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++)
        ASSERT_EQ((COLORREF)image.pixel(x, y), ConeReference(g, x, y)) << x << "," << y << " angle " << c.angle;
  }
}

TEST(ConicalGradient, LandmarksAndGreyDocuments)
{
  GRADIENT g = Gradient(GRADIENT_CONICAL, 101, 101, 0xFFFFFF, 0x000000);
  g.ImageType = IMAGE_TRUECOLOUR;
  LockedDib cone(CreateGradient(&g));
  ASSERT_TRUE(cone);
  EXPECT_EQ(cone.pixel(49, 50), 0xFFFFFF) << "left of the centre: the start colour";
  EXPECT_EQ(cone.pixel(51, 50), 0x000000) << "right of it: the end colour";
  EXPECT_EQ(cone.pixel(50, 40), 0x7F7F7F) << "above: halfway";
  EXPECT_EQ(cone.pixel(50, 60), 0x7F7F7F) << "below: halfway";
  g.Angle = 90;
  LockedDib up(CreateGradient(&g));
  EXPECT_EQ(up.pixel(50, 30), 0xFFFFFF) << "angle 90: the start colour above the centre";
  g.Angle = -90;
  LockedDib down(CreateGradient(&g));
  EXPECT_EQ(down.pixel(50, 70), 0xFFFFFF) << "angle -90: below";

  g.Angle = 0;
  g.ImageType = IMAGE_GREY;
  g.StartColour = 0x0000C8;
  g.EndColour = 0x000014;
  LockedDib grey(CreateGradient(&g));
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->biBitCount, 8);
  EXPECT_EQ(GetImageType(grey.handle(), grey.get()), IMAGE_GREY);
  EXPECT_EQ(grey.pixel(49, 50), 0xC8);
  EXPECT_EQ(grey.pixel(51, 50), 0x14);
}

// An angle far outside a turn (an edited INI file) renders as the same angle within one, and promptly.
TEST(ConicalGradient, HugeAngleReducedToATurn)
{
  GRADIENT huge = Gradient(GRADIENT_CONICAL, 30, 20, 0xFFFFFF, 0x000000), small = huge;
  huge.Angle = 1000000007;
  small.Angle = 1000000007 % 360;
  LockedDib a(CreateGradient(&huge)), b(CreateGradient(&small));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(memcmp(DibPixels(a.get()), DibPixels(b.get()), DibStride(30, 24) * 20), 0);
  // A centre far outside the dialog's range puts the cone's tip far away: one direction everywhere.
  GRADIENT distant = Gradient(GRADIENT_CONICAL, 30, 20, 0xFFFFFF, 0x000000);
  distant.CenterX = INT_MAX;
  LockedDib c(CreateGradient(&distant));
  ASSERT_TRUE(c);
  EXPECT_EQ(c.pixel(0, 10), c.pixel(29, 10));
}

// The drawing library's three types within a few levels of their definitions: linear across the rectangle
// from (-1, -1) of (W + 1) x (H + 1) at the angle clockwise; elliptical and rectangular from the centre colour
// to the surround colour on the ellipse or rectangle boundary, corners outside the ellipse the surround.
TEST(LibraryGradients, FollowTheirDefinitions)
{
  const COLORREF start = 0xFFFFFF, end = 0x000000;
  const int W = 80, H = 40, tolerance = 8;
  {
    GRADIENT g = Gradient(GRADIENT_LINEAR, W, H, start, end);
    LockedDib image(CreateGradient(&g));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->biWidth, W);
    for (int y = 0; y < H; y += 7)
      for (int x = 0; x < W; x++)
        ASSERT_LE(Distance(image.pixel(x, y), Mix(start, end, (x + 1.5) / (W + 1))), tolerance) << x << "," << y;
    g.Angle = 90;
    LockedDib down(CreateGradient(&g));
    for (int y = 0; y < H; y++)
      ASSERT_LE(Distance(down.pixel(W / 2, y), Mix(start, end, (y + 1.5) / (H + 1))), tolerance) << y;
  }
  for (int type : {GRADIENT_ELLIPTICAL, GRADIENT_RECTANGULAR}) {
    GRADIENT g = Gradient(type, W, H, start, end);
    LockedDib image(CreateGradient(&g));
    ASSERT_TRUE(image);
    int checked = 0;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
        const double u = (x + 0.5 - W / 2.0) / (W / 2.0), v = (y + 0.5 - H / 2.0) / (H / 2.0);
        const double r = type == GRADIENT_ELLIPTICAL ? sqrt(u * u + v * v) : std::max(fabs(u), fabs(v));
        if (r > 1.1) { // clear of the boundary's anti-aliasing
          ASSERT_EQ((COLORREF)image.pixel(x, y), end) << "outside the ellipse " << x << "," << y;
        } else if (r < 0.9) { // the anti-aliased boundary lies between
          ASSERT_LE(Distance(image.pixel(x, y), Mix(start, end, r)), tolerance) << type << ": " << x << "," << y;
          checked++;
        }
      }
    EXPECT_GT(checked, W * H / 2);
  }
}

TEST(LibraryGradients, GreyDocumentsGetEqualChannels)
{
  GRADIENT g = Gradient(GRADIENT_ELLIPTICAL, 30, 30, 0xC8C8C8, 0x141414);
  g.ImageType = IMAGE_GREY;
  LockedDib image(CreateGradient(&g));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->biBitCount, 24);
  for (int y = 0; y < 30; y++)
    for (int x = 0; x < 30; x++) {
      const COLORREF c = image.pixel(x, y);
      ASSERT_EQ(c, (c & 0xFF) * 0x010101u) << x << "," << y;
    }
}

// Sizes no image can have (empty, inverted, wider than an int, past the largest block) give no image.
TEST(FillImage, RefusesSizesNoImageCanHave)
{
  const RECT bad[] = {{0, 0, 0, 10}, {5, 5, 4, 20}, {INT_MIN, 0, INT_MAX, 10}, {0, 0, 100000, 100000}};
  for (int type : {(int)GRADIENT_LINEAR, (int)GRADIENT_CONICAL}) {
    GRADIENT g = Gradient(type, 1, 1, 0, 0xFFFFFF);
    for (const RECT &r : bad) {
      g.Rect = r;
      EXPECT_EQ(CreateGradient(&g), (HDIB)0) << type << ": " << r.left << ".." << r.right;
    }
  }
}

TEST(FillImage, DispatchesByFillStyle)
{
  struct Doc {
    int32_t FillType;
    GRADIENT Gradient;
    TEXTURE Texture;
    MATRIX Matrix;
  } doc;
  memset(&doc, 0, sizeof doc);
  doc.Gradient = Gradient(GRADIENT_CONICAL, 1, 1, 0xFFFFFF, 0);
  CreateDefaultTexture(&doc.Texture);
  const RECT rect = {10, 20, 42, 36};
  for (int32_t solid : {(int)FILL_SOLID, 4, -1}) {
    doc.FillType = solid;
    EXPECT_EQ(GetFillImage(&doc, &rect), (HDIB)0);
    EXPECT_EQ(doc.Gradient.Rect.right, 1) << "a solid fill leaves the records alone";
  }
  for (int32_t style : {(int)FILL_GRADIENT, (int)FILL_TEXTURE}) {
    doc.FillType = style;
    LockedDib image(GetFillImage(&doc, &rect));
    ASSERT_TRUE(image) << style;
    EXPECT_EQ(image->biWidth, 32);
    EXPECT_EQ(image->biHeight, 16);
  }
  EXPECT_EQ(memcmp(&doc.Gradient.Rect, &rect, sizeof rect), 0);
  EXPECT_EQ(memcmp(&doc.Texture.Rect, &rect, sizeof rect), 0);
  doc.FillType = FILL_MATRIX;
  EXPECT_EQ(GetFillImage(&doc, &rect), (HDIB)0) << "no tile, no image";
  EXPECT_EQ(memcmp(&doc.Matrix.Rect, &rect, sizeof rect), 0);

  EXPECT_TRUE(FillStyleAllowed(FILL_GRADIENT, IMAGE_GREY));
  EXPECT_FALSE(FillStyleAllowed(FILL_TEXTURE, IMAGE_GREY));
  EXPECT_FALSE(FillStyleAllowed(FILL_MATRIX, IMAGE_PALETTED));
  EXPECT_TRUE(FillStyleAllowed(FILL_SOLID, IMAGE_MONO));
}

TEST(RotatePoint, TurnsClockwiseByAShortPi)
{
  const struct { int degrees; LONG x, y; } cases[] = {{0, -100, 0}, {90, 0, -99}, {180, 99, 0}};
  for (auto c : cases) {
    POINT p = {-100, 0}, centre = {0, 0};
    RotatePoint(&p, &centre, c.degrees);
    EXPECT_EQ(p.x, c.x) << c.degrees;
    EXPECT_EQ(p.y, c.y) << c.degrees;
  }
}

// A point of the preview to the centre offsets that put the rendered centre there, for each type: elliptical
// and rectangular move the centre by half the size for 100 percent (y downward), conical by the whole size
// (y upward); points beyond reach take the end of the range; the linear type has no centre.
TEST(GradientCentre, PointToCentreForEachType)
{
  const int W = 112, H = 104;
  const struct {
    int type;
    POINT point;
    int32_t x, y;
  } cases[] = {
      {GRADIENT_ELLIPTICAL, {56, 52}, 0, 0},      {GRADIENT_ELLIPTICAL, {70, 40}, 25, -23},
      {GRADIENT_ELLIPTICAL, {84, 78}, 50, 50},    {GRADIENT_ELLIPTICAL, {0, 0}, -50, -50},
      {GRADIENT_ELLIPTICAL, {30, 90}, -46, 50},   {GRADIENT_ELLIPTICAL, {-40, 500}, -50, 50},
      {GRADIENT_RECTANGULAR, {70, 40}, 25, -23},  {GRADIENT_RECTANGULAR, {111, 103}, 50, 50},
      {GRADIENT_RECTANGULAR, {28, 26}, -50, -50}, {GRADIENT_CONICAL, {56, 52}, 0, 0},
      {GRADIENT_CONICAL, {70, 40}, 13, 11},       {GRADIENT_CONICAL, {0, 0}, -50, 50},
      {GRADIENT_CONICAL, {84, 78}, 25, -25},      {GRADIENT_CONICAL, {20, 10}, -32, 40},
      {GRADIENT_CONICAL, {-40, 500}, -50, -50},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.point.x << "," << c.point.y);
    int32_t x = 99, y = 99;
    ASSERT_EQ(GradientCentreAt(c.type, c.point, W, H, &x, &y), 1);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    // Where the renderer puts that centre: on the point, when it lies within reach.
    const POINT centre = GradientCentre(c.type, x, y, W, H);
    const bool reachable = x > -50 && x < 50 && y > -50 && y < 50;
    if (reachable) {
      EXPECT_LE(abs(centre.x - c.point.x), 1);
      EXPECT_LE(abs(centre.y - c.point.y), 1);
    }
    // The rendered image agrees: the brightest pixels of white to black lie at the centre; the conical
    // type's start colour lies left of its tip and the end colour right of it.
    GRADIENT g = Gradient(c.type, W, H, 0xFFFFFF, 0x000000);
    g.ImageType = IMAGE_TRUECOLOUR;
    g.CenterX = x;
    g.CenterY = y;
    LockedDib image(CreateGradient(&g));
    ASSERT_TRUE(image);
    if (c.type == GRADIENT_CONICAL) {
      if (centre.x > 0 && centre.x + 1 < W && centre.y >= 0 && centre.y < H) {
        EXPECT_EQ(image.pixel(centre.x - 1, centre.y), 0xFFFFFFu);
        EXPECT_EQ(image.pixel(centre.x + 1, centre.y), 0x000000u);
      }
      continue;
    }
    int brightest = -1;
    long sumX = 0, sumY = 0, count = 0;
    for (int py = 0; py < H; py++)
      for (int px = 0; px < W; px++) {
        const int level = Channel(image.pixel(px, py), 0);
        if (level > brightest) brightest = level, sumX = sumY = count = 0;
        if (level == brightest) sumX += px, sumY += py, count++;
      }
    EXPECT_LE(fabs((double)sumX / count - centre.x), 1.0) << "the brightest pixels lie around " << sumX / count;
    EXPECT_LE(fabs((double)sumY / count - centre.y), 1.0) << "the brightest pixels lie around " << sumY / count;
  }
  // The linear type has no centre: nothing is written.
  int32_t x = 7, y = -7;
  EXPECT_EQ(GradientCentreAt(GRADIENT_LINEAR, {10, 10}, W, H, &x, &y), 0);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, -7);
}
