// Loading the drawing library and the checks shared by its tests.
#include "drawlib.h"
#include <string>

TNTRWRPRPROC DrawlibProc()
{
  // The function-local static is initialised once, on the first call, and the library is never
  // freed, so the pointer stays valid for the whole run. If loading fails, the pointer stays null
  // and every call reports a failure again.
  static TNTRWRPRPROC proc = [] {
    HMODULE library = LoadLibraryA("TNTRWRPR.dll");
    return library ? (TNTRWRPRPROC)GetProcAddress(library, "TNTRWRPR_proc") : nullptr;
  }();
  if (!proc) ADD_FAILURE() << "TNTRWRPR.dll or its export TNTRWRPR_proc is missing";
  return proc;
}

void DrawlibTest::SetUp()
{
  ASSERT_NE(DrawlibProc(), nullptr);
  // session_ keeps the start block, and TearDown sends the stop on the same block because the
  // start leaves its token there.
  session_ = NewRequest(WRAPPER_INIT);
  ASSERT_EQ(CallDrawlib(&session_), 1);
}

void DrawlibTest::TearDown()
{
  session_.Command = WRAPPER_DEINIT;
  EXPECT_EQ(CallDrawlib(&session_), 1);
}

void ExpectRenderedImage(const LockedDib &image, int width, int height)
{
  ASSERT_TRUE(image) << "no image";
  // The LockedDib holds exactly one lock, so any other lock count means the image is not in the
  // expected form.
  EXPECT_EQ(GlobalFlags(image.handle()) & GMEM_LOCKCOUNT, 1u) << "a movable block, locked once by the test";
  EXPECT_EQ(image->biSize, 40u);
  EXPECT_EQ(image->biWidth, width);
  EXPECT_EQ(image->biHeight, height);
  EXPECT_EQ(image->biPlanes, 1);
  EXPECT_EQ(image->biBitCount, 24);
  EXPECT_EQ(image->biCompression, (DWORD)BI_RGB);
  EXPECT_EQ(image->biClrUsed, 0u);
  DWORD rows = DibStride(width, 24) * height;
  EXPECT_TRUE(image->biSizeImage == rows || image->biSizeImage == 0) << image->biSizeImage;
  // The 40-byte header is followed directly by the pixel rows, with no colour table between them.
  EXPECT_GE(GlobalSize(image.handle()), 40 + rows) << "the rows follow the header with no colour table";
}

std::string Picture(const LockedDib &image)
{
  std::string text = "\n";
  // Output is capped at 64 rows and 120 columns so that failure messages for large images stay
  // readable.
  for (int y = 0; y < image->biHeight && y < 64; y++) {
    for (int x = 0; x < image->biWidth && x < 120; x++) {
      COLORREF c = PixelAt(image, x, y);
      // The low byte of a COLORREF is red, so '#' marks full red, whatever the other channels
      // hold.
      text += c == 0 ? '.' : (c & 0xFF) == 0xFF ? '#' : (c & 0xFF) >= 0x80 ? '+' : '-';
    }
    text += '\n';
  }
  return text;
}

int CountOtherPixels(const LockedDib &image, COLORREF colour)
{
  int count = 0;
  for (int y = 0; y < image->biHeight; y++)
    for (int x = 0; x < image->biWidth; x++) {
      COLORREF c = PixelAt(image, x, y);
      if (c != 0 && c != colour) count++;
    }
  return count;
}

RECT InkBounds(const LockedDib &image)
{
  // The bounds start inverted so that the first inked pixel sets all four edges. If there is no
  // ink, left stays LONG_MAX and the result becomes the empty rectangle.
  RECT r = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  for (int y = 0; y < image->biHeight; y++)
    for (int x = 0; x < image->biWidth; x++)
      if (PixelAt(image, x, y) != 0) {
        r.left = x < r.left ? x : r.left;
        r.top = y < r.top ? y : r.top;
        r.right = x + 1 > r.right ? x + 1 : r.right;
        r.bottom = y + 1 > r.bottom ? y + 1 : r.bottom;
      }
  if (r.left == LONG_MAX) r = {0, 0, 0, 0};
  return r;
}
