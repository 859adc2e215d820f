// Average and Edge Enhancement on real packed DIBs of the image types their rows allow: each against the
// kernel arithmetic the filters rely on, written out pixel by pixel (the taps inside the image, a negative
// sum taken as 0, an integer division by the weights inside the image, held to 0 to 255).
#include "kernelfilters.h"
#include "noisefixtures.h"

namespace {

typedef int WEIGHTS[3][3]; // the 3 x 3 core of a kernel; a 5 x 5 kernel of ones is marked by a null core

const WEIGHTS average = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, light = {{-1, -1, -1}, {-1, 13, -1}, {-1, -1, -1}},
              medium = {{0, -1, 0}, {-1, 5, -1}, {0, -1, 0}}, heavy = {{-1, -1, -1}, {-1, 9, -1}, {-1, -1, -1}};

HDIB PlainKernel(const LockedDib &source, const WEIGHTS *core)
{
  const int w = source->biWidth, h = source->biHeight, reach = core ? 1 : 2;
  BYTE palette[PALETTE_BYTES];
  GetDibPalette(source.get(), palette);
  HDIB result = CreateDib(w, h, palette, source->biBitCount);
  BITMAPINFOHEADER *out = LockDib(result);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      int32_t value = 0;
      for (int c = 0; c < (source->biBitCount == 24 ? 3 : 1); c++) {
        int sum = 0, total = 0;
        for (int dy = -reach; dy <= reach; dy++)
          for (int dx = -reach; dx <= reach; dx++) {
            const int weight = core ? (*core)[dy + 1][dx + 1] : 1;
            if (!weight || x + dx < 0 || x + dx >= w || y + dy < 0 || y + dy >= h) continue;
            sum += weight * ((source.pixel(x + dx, y + dy) >> (8 * c)) & 255);
            total += weight;
          }
        if (sum < 0) sum = 0;
        const int v = sum / total;
        value |= (v > 255 ? 255 : v) << (8 * c);
      }
      PutDibPixel(out, x, y, value);
    }
  UnlockDib(result);
  return result;
}

struct KERNELCASE {
  const char *Filter;
  void (*Set)(FILTERPARAM *param);
  const WEIGHTS *Core;
};

const KERNELCASE cases[] = {
    {"Average", [](FILTERPARAM *p) { p->AverageWide = 0; }, &average},
    {"Average", [](FILTERPARAM *p) { p->AverageWide = 1; }, nullptr},
    {"Edge Enhancement", [](FILTERPARAM *p) { p->EdgeEnhanceLevel = 0; }, &light},
    {"Edge Enhancement", [](FILTERPARAM *p) { p->EdgeEnhanceLevel = 1; }, &medium},
    {"Edge Enhancement", [](FILTERPARAM *p) { p->EdgeEnhanceLevel = 2; }, &heavy},
    {"Edge Enhancement", [](FILTERPARAM *p) { p->EdgeEnhanceLevel = 7; }, &light}, // past the list: Light
    {"Edge Enhancement", [](FILTERPARAM *p) { p->EdgeEnhanceLevel = -1; }, &light},
};

} // namespace

TEST(KernelFilters, FollowTheirKernels)
{
  for (const KERNELCASE &c : cases) {
    const int row = FilterRow(c.Filter);
    ASSERT_TRUE(filtertype[row].Function) << c.Filter;
    for (const FIXTURE &f : FixturesOfRow(row))
      for (HDIB image : {MakeFixture(f), MakeNoise(f, 23, 14, 8), MakeNoise(f, 3, 2, 1)}) {
        LockedDib source(image);
        FILTERPARAM p = RecordFor(image);
        c.Set(&p);
        LockedDib result(filtertype[row].Function(image, &p));
        LockedDib plain(PlainKernel(source, c.Core));
        EXPECT_EQ(SameImage(result, plain), "") << c.Filter << " on " << f.Name << " " << source->biWidth << " x "
                                                << source->biHeight << ", level " << p.EdgeEnhanceLevel;
      }
  }
}

// The filters' documented cases: an image of one colour is its own average, edges included; a single white pixel on
// black under the heavy kernel stays 255 with 0 around it; the light kernel divides a corner by 10 and an
// edge pixel by 8.
TEST(KernelFilters, TheDocumentedCases)
{
  LockedDib flat(MakeFlat(TrueColourFixture(), 9, 7, RGB(10, 200, 77)));
  FILTERPARAM p = RecordFor(flat.handle());
  for (int wide : {0, 1}) {
    p.AverageWide = wide;
    LockedDib result(FilterAverage(flat.handle(), &p));
    EXPECT_EQ(SameImage(result, flat), "") << wide;
  }
  LockedDib dot(MakeFlat(GreyFixture(), 7, 7, 0));
  dot.put(3, 3, 255);
  p = RecordFor(dot.handle());
  p.EdgeEnhanceLevel = 2;
  LockedDib heavy(FilterEnhanceEdgeImage(dot.handle(), &p));
  for (int y = 0; y < 7; y++)
    for (int x = 0; x < 7; x++) EXPECT_EQ(heavy.pixel(x, y), x == 3 && y == 3 ? 255 : 0) << x << ", " << y;
  LockedDib corner(MakeFlat(GreyFixture(), 6, 6, 0));
  corner.put(0, 0, 100);
  corner.put(3, 0, 100);
  p.EdgeEnhanceLevel = 0;
  LockedDib light(FilterEnhanceEdgeImage(corner.handle(), &p));
  EXPECT_EQ(light.pixel(0, 0), 130);
  EXPECT_EQ(light.pixel(3, 0), 162);
}
