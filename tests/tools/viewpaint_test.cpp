// The document view painter: what it draws at every zoom, scrolled and for partial update regions, against
// a reference drawn pixel by pixel from the image; the grid dots; and that painting leaves the image alone.
#include <string>
#include <vector>
#include "blockset.h"
#include "dibtest.h"
#include "surface.h"
#include "viewgeom.h"
#include "viewpaint.h"

namespace {

const int CLIENT_W = 157, CLIENT_H = 131;
const COLORREF GROUND = RGB(1, 2, 3);  // no test image holds this colour

// A hidden window with scroll bars whose client area is CLIENT_W x CLIENT_H and whose bars take any
// position: the painter reads its view's size and scroll position from it.
HWND ViewWindow()
{
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ViewPaintTestWindow";
  RegisterClassA(&wc);
  HWND window = CreateWindowA(wc.lpszClassName, "", WS_OVERLAPPED | WS_HSCROLL | WS_VSCROLL, 0, 0, 100, 100,
                              nullptr, nullptr, wc.hInstance, nullptr);
  RECT client, outer;
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + CLIENT_W - client.right,
               outer.bottom - outer.top + CLIENT_H - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
  for (int bar : {SB_HORZ, SB_VERT}) SetScrollRange(window, bar, 0, 10000, FALSE);
  return window;
}

// A picture whose neighbouring pixels all differ: true colour holds x and y in its 24 bits; paletted
// images step through their table (a test palette of distinct colours); 1-bit images hold an irregular
// pattern of thin lines and dots.
HDIB TestImage(int width, int height, int bits)
{
  BYTE palette[PALETTE_BYTES];
  MakeTestPalette(palette);
  HDIB image = CreateDib(width, height, palette, bits);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      int32_t v;
      switch (bits) {
      case 24: v = x | (y << 12); break;
      case 8: v = (x * 3 + y * 5) & 0xFF; break;
      case 4: v = (x + 3 * y) & 0x0F; break;
      default: v = (x % 7 == 3) || (y % 11 == 5) || ((x * y) % 13 == 1); break;
      }
      PutDibPixel(bi, x, y, v);
    }
  UnlockDib(image);
  return image;
}

COLORREF ColourOf(const BITMAPINFOHEADER *bi, uint32_t value)
{
  if (bi->biBitCount > 8) return value & 0xFFFFFF;
  const RGBQUAD &q = DibColourTable(bi)[value];
  return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

struct View {
  int percent;
  int sx, sy;
};

// The reference view: client pixel (x, y) of a view scrolled to the image point (sx, sy). At 100 percent
// or more the image pixel (sx + x / z, sy + y / z) for z = percent / 100, a block of exactly z x z pixels;
// below it the image pixel under the zoomed point (x + sx * p / 100, y + sy * p / 100) scaled back, which
// does not depend on the scroll position, and for a 1-bit image index 1 when any pixel of the block the
// point covers holds it. NOPIXEL past the image.
int32_t ReferenceValue(const BITMAPINFOHEADER *bi, const View &v, int x, int y)
{
  const int p = v.percent;
  if (p >= 100) {
    const int z = p / 100;
    return GetDibPixel(bi, v.sx + x / z, v.sy + y / z);
  }
  const int X = x + v.sx * p / 100, Y = y + v.sy * p / 100;
  if (X >= bi->biWidth * p / 100 || Y >= bi->biHeight * p / 100) return NOPIXEL;
  if (bi->biBitCount != 1) return GetDibPixel(bi, X * 100 / p, Y * 100 / p);
  int32_t set = 0;
  for (int iy = Y * 100 / p; iy < (Y + 1) * 100 / p; iy++)
    for (int ix = X * 100 / p; ix < (X + 1) * 100 / p; ix++) set |= GetDibPixel(bi, ix, iy) == 1;
  return set;
}

int ModeOf(int percent)
{
  for (int i = 0; i < VIEWMODE_COUNT; i++)
    if (viewmodetable[i] == percent) return i;
  return VIEWMODE_ACTUAL;
}

// Paints the view through the document window's paint function with the update region region (client
// coordinates; null for the whole client area) on a surface of the client's size.
void Paint(HWND window, BLOCKSET *r, const View &v, HRGN region, Surface *surface)
{
  r->ViewMode = ModeOf(v.percent);
  SetScrollPos(window, SB_HORZ, v.sx, FALSE);
  SetScrollPos(window, SB_VERT, v.sy, FALSE);
  SelectClipRgn(surface->dc(), region);
  UpdateTaskWindow(window, surface->dc(), r);
  SelectClipRgn(surface->dc(), nullptr);
}

// Compares a painted surface with the reference; returns the first difference.
testing::AssertionResult MatchesReference(const Surface &surface, const BITMAPINFOHEADER *bi, const View &v,
                                          HRGN region)
{
  for (int y = 0; y < CLIENT_H; y++)
    for (int x = 0; x < CLIENT_W; x++) {
      int32_t value = region && !PtInRegion(region, x, y) ? NOPIXEL : ReferenceValue(bi, v, x, y);
      COLORREF expected = value == NOPIXEL ? GROUND : ColourOf(bi, (uint32_t)value);
      COLORREF got = surface.At(x, y);
      if (got != expected)
        return testing::AssertionFailure() << "client pixel (" << x << "," << y << ") is " << std::hex << got
                                           << ", the reference " << expected;
    }
  return testing::AssertionSuccess();
}

// Update regions: the whole client area, a rectangle inside it, and two strips (one of them a single
// column) whose bounding box holds pixels outside the region.
std::vector<HRGN> Regions()
{
  HRGN strips = CreateRectRgn(31, 0, 32, CLIENT_H);
  HRGN band = CreateRectRgn(60, 90, 150, 101);
  CombineRgn(strips, strips, band, RGN_OR);
  DeleteObject(band);
  return {nullptr, CreateRectRgn(13, 7, 101, 77), strips};
}

const int Percents[] = {10, 20, 25, 50, 75, 100, 200, 400, 800, 1200, 1600};

} // namespace

// Every depth at every zoom, at the top left, scrolled into the image and scrolled near its far corner,
// for the whole client area and for partial update regions.
TEST(ViewPainter, EveryZoomEqualsThePixelByPixelReference)
{
  const int width = 301, height = 257;
  HWND window = ViewWindow();
  std::vector<HRGN> regions = Regions();
  for (int bits : {24, 8, 4, 1}) {
    LockedDib image(TestImage(width, height, bits));
    ASSERT_TRUE(image);
    BLOCKSET r = {};
    r.Image = image.handle();
    for (int p : Percents)
      for (View v : {View{p, 0, 0}, View{p, 37, 23}, View{p, 7, 3}, View{p, width - 9, height - 5}}) {
        for (size_t k = 0; k < regions.size(); k++) {
          SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(p) + " percent, scrolled to (" +
                       std::to_string(v.sx) + "," + std::to_string(v.sy) + "), region " + std::to_string(k));
          Surface surface(CLIENT_W, CLIENT_H, GROUND);
          UnlockDib(image.handle());
          Paint(window, &r, v, regions[k], &surface);
          LockDib(image.handle());
          ASSERT_TRUE(MatchesReference(surface, image.get(), v, regions[k]));
        }
      }
  }
  for (HRGN region : regions)
    if (region) DeleteObject(region);
  DestroyWindow(window);
}

// Below 100 percent the same image pixels are shown whatever the scroll position: the view scrolled by
// a few pixels is the unscrolled view moved by the zoomed scroll distance.
TEST(ViewPainter, SamplingBelowFullSizeDoesNotFollowTheScrollPosition)
{
  HWND window = ViewWindow();
  LockedDib image(TestImage(1000, 900, 24));
  BLOCKSET r = {};
  r.Image = image.handle();
  UnlockDib(image.handle());
  for (int p : {10, 20, 25, 50, 75}) {
    SCOPED_TRACE(p);
    Surface still(CLIENT_W, CLIENT_H, GROUND);
    Paint(window, &r, View{p, 0, 0}, nullptr, &still);
    for (int s : {1, 3, 4, 8, 12}) {
      Surface moved(CLIENT_W, CLIENT_H, GROUND);
      Paint(window, &r, View{p, s, s}, nullptr, &moved);
      int d = s * p / 100;
      for (int y = 0; y + d < CLIENT_H; y += 5)
        for (int x = 0; x + d < CLIENT_W; x++) ASSERT_EQ(moved.At(x, y), still.At(x + d, y + d)) << s << " " << x << "," << y;
    }
  }
  LockDib(image.handle());
  DestroyWindow(window);
}

// The grid: at 100 percent or more, when shown and active, the image pixels on multiples of both spacings
// appear inverted (their whole zoomed block); not below 100 percent, not when only shown; and the image
// itself is left as it was, also a 1-bit one.
TEST(ViewPainter, GridDotsAreInvertedOnScreenOnly)
{
  HWND window = ViewWindow();
  for (int bits : {24, 8, 1}) {
    LockedDib image(TestImage(120, 100, bits));
    std::vector<BYTE> before((BYTE *)image.get(), (BYTE *)image.get() + GlobalSize(image.handle()));
    BLOCKSET r = {};
    r.Image = image.handle();
    r.GridShow = 1;
    r.GridHorizontal = 4;
    r.GridVertical = 5;
    for (int active : {0, 1})
      for (View v : {View{100, 3, 0}, View{400, 9, 11}, View{50, 0, 0}}) {
        SCOPED_TRACE(std::to_string(bits) + " bits, active " + std::to_string(active) + ", " + std::to_string(v.percent) + " percent");
        r.GridActive = active;
        Surface surface(CLIENT_W, CLIENT_H, GROUND);
        UnlockDib(image.handle());
        Paint(window, &r, v, nullptr, &surface);
        BITMAPINFOHEADER *bi = LockDib(image.handle());
        ASSERT_EQ(memcmp(before.data(), bi, before.size()), 0) << "painting changed the image";
        for (int y = 0; y < CLIENT_H; y++)
          for (int x = 0; x < CLIENT_W; x++) {
            int32_t value = ReferenceValue(bi, v, x, y);
            if (value == NOPIXEL) continue;
            bool dot = false;
            if (active && v.percent >= 100) {
              int z = v.percent / 100, ix = v.sx + x / z, iy = v.sy + y / z;
              dot = ix % 4 == 0 && iy % 5 == 0;
            }
            uint32_t shown = dot ? (bits == 24 ? value ^ 0xFFFFFF : value ^ ((1 << bits) - 1)) : value;
            ASSERT_EQ(surface.At(x, y), ColourOf(bi, shown)) << "client pixel (" << x << "," << y << ")";
          }
      }
  }
  DestroyWindow(window);
}

// A document without an image paints nothing.
TEST(ViewPainter, NoImageNoPaint)
{
  HWND window = ViewWindow();
  BLOCKSET r = {};
  r.ViewMode = VIEWMODE_ACTUAL;
  Surface surface(CLIENT_W, CLIENT_H, GROUND);
  EXPECT_EQ(UpdateTaskWindow(window, surface.dc(), &r), 1);
  EXPECT_TRUE(surface.AllOf(RECT{0, 0, CLIENT_W, CLIENT_H}, GROUND));
  DestroyWindow(window);
}
