// The text tool's drawing through the real drawing library: the preview drawn on a device context and the
// commit's coverage mask put every letter on the same pixels, for every justification; and the wrap limit
// of the box in image units at every zoom.
#include <gtest/gtest.h>
#include <memory>
#include "blockset.h"
#include "dibtest.h"
#include "surface.h"
#include "text.h"
#include "textlayout.h"
#include "viewgeom.h"
#include "wrapper.h"

namespace {

// A document record with the text settings of the tests: Arial 24, black, opaque, not smoothed.
std::unique_ptr<BLOCKSET> TextRecord(int32_t just)
{
  std::unique_ptr<BLOCKSET> r(new BLOCKSET());
  r->ViewMode = VIEWMODE_ACTUAL;
  r->TextFontSize = 24;
  strcpy(r->TextFontName, "Arial");
  r->TextFontJust = just;
  r->TextFontCharacterSpace = 100;
  r->TextFontLineSpace = 100;
  r->Opacity = 255;
  r->ImageType = IMAGE_TRUECOLOUR;
  return r;
}

// The smallest rectangle holding every pixel for which inked says yes; empty when none does.
template <class INKED> RECT Bounds(int width, int height, INKED inked)
{
  RECT box = {width, height, 0, 0};
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      if (inked(x, y)) {
        box.left = x < box.left ? x : box.left;
        box.top = y < box.top ? y : box.top;
        box.right = x + 1 > box.right ? x + 1 : box.right;
        box.bottom = y + 1 > box.bottom ? y + 1 : box.bottom;
      }
  return box;
}

std::string Text(const RECT &r)
{
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

class TextDrawTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    memset(&session_, 0, sizeof session_);
    session_.Command = WRAPPER_INIT;
    ASSERT_EQ(TNTRWRPR_proc(&session_), 1);
    box_ = CreateWindowA("STATIC", "Wim\rab c", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(box_);
  }
  void TearDown() override
  {
    if (box_) DestroyWindow(box_);
    session_.Command = WRAPPER_DEINIT;
    TNTRWRPR_proc(&session_);
  }
  WRAPPERPARAM session_;
  HWND box_ = nullptr;
};

} // namespace

TEST_F(TextDrawTest, PreviewAndCommitPutEveryLetterOnTheSamePixels)
{
  enum { W = 120, H = 70 };
  for (int32_t just : {0, 1, 2}) {
    std::unique_ptr<BLOCKSET> r = TextRecord(just);
    TOOLPARAM t = {};
    t.TextFont = CreateTextToolFont(r.get());
    // As wide as the mask: a right-justified last letter overhangs the box a little, in both.
    Surface preview(W + 8, H + 8, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(preview.dc(), t.TextFont);
    SetBkMode(preview.dc(), TRANSPARENT);
    RECT at = {0, 0, W, H};
    ASSERT_EQ(DrawTextToolText(box_, preview.dc(), r.get(), &t, &at, TextJustification(just)), 1);

    BYTE grey[PALETTE_BYTES];
    for (int i = 0; i < 256; i++) grey[3 * i] = grey[3 * i + 1] = grey[3 * i + 2] = (BYTE)i;
    LockedDib mask(CreateDib(W + 8, H + 8, grey, 8));
    ASSERT_TRUE(mask);
    ASSERT_EQ(DrawTextToolTextFinal(box_, mask.get(), preview.dc(), r.get(), &t, &at, TextJustification(just), 255), 1);
    SelectObject(preview.dc(), old);
    DeleteObject(t.TextFont);

    // Dark in the preview where the mask is more than half covered, and the other way round.
    RECT shown = Bounds(W + 8, H + 8, [&](int x, int y) { return GetGValue(preview.At(x, y)) < 128; });
    RECT put = Bounds(W + 8, H + 8, [&](int x, int y) { return mask.pixel(x, y) > 128; });
    EXPECT_FALSE(IsRectEmpty(&shown)) << "justification " << just;
    EXPECT_EQ(Text(put), Text(shown)) << "justification " << just;
  }
}

TEST_F(TextDrawTest, TheMeasuredBoxHoldsTheLinesAtTheLineSpacing)
{
  for (int32_t spacing : {100, 200}) {
    std::unique_ptr<BLOCKSET> r = TextRecord(0);
    r->TextFontLineSpace = spacing;
    TOOLPARAM t = {};
    t.TextFont = CreateTextToolFont(r.get());
    Surface surface(10, 10);
    HGDIOBJ old = SelectObject(surface.dc(), t.TextFont);
    TEXTMETRICA tm;
    GetTextMetricsA(surface.dc(), &tm);
    RECT at = {0, 5, 1000, 5};
    ASSERT_EQ(DrawTextToolText(box_, surface.dc(), r.get(), &t, &at, TEXT_LEFT | TEXT_MEASURE), 1);
    EXPECT_EQ(at.bottom, 5 + 2 * (tm.tmHeight * spacing / 100)) << spacing;
    SelectObject(surface.dc(), old);
    DeleteObject(t.TextFont);
  }
}

TEST(TextWrapLimit, IsInImageUnitsAtEveryZoom)
{
  // A 200 x 100 image shown whole in a large view, the box at image point (50, 20): the box may grow to the
  // image's right and bottom edges, (200, 100) in image units, whatever the zoom.
  std::unique_ptr<BLOCKSET> r = TextRecord(0);
  for (int32_t mode = 0; mode < VIEWMODE_COUNT; mode++) {
    r->ViewMode = mode;
    const RECT box = {Zoom(r.get(), 50), Zoom(r.get(), 20), Zoom(r.get(), 50), Zoom(r.get(), 20)};
    RECT limit = TextWrapLimit(r.get(), box, {0, 0, 4000, 3000}, {200, 100}, {0, 0});
    EXPECT_EQ(limit.left, UnZoom(r.get(), box.left)) << viewmodetable[mode] << " percent";
    EXPECT_EQ(limit.right, 200) << viewmodetable[mode] << " percent";
    EXPECT_EQ(limit.bottom, 100) << viewmodetable[mode] << " percent";
  }
  // Scrolled: the image's edge lies its width less the scroll from the view's origin; a narrower view ends
  // the box first.
  r->ViewMode = VIEWMODE_ACTUAL;
  RECT limit = TextWrapLimit(r.get(), {100, 0, 100, 0}, {0, 0, 2000, 2000}, {1000, 800}, {600, 500});
  EXPECT_EQ(limit.right, 400);
  EXPECT_EQ(limit.bottom, 300);
  limit = TextWrapLimit(r.get(), {100, 0, 100, 0}, {0, 0, 300, 200}, {1000, 800}, {600, 500});
  EXPECT_EQ(limit.right, 300);
  EXPECT_EQ(limit.bottom, 200);
}

TEST_F(TextDrawTest, TheKeptPreviewPutsEveryKeyOnThePixelsOfTheWholePreview)
{
  // Half-opaque italic letters over a striped background wrapped in a narrow box: a letter drawn twice, or
  // a background left stale, or an overhang cut off, would show.
  enum { W = 150, H = 120 };
  static const int keys[] = {'T', 'h', 'e', ' ', 'q', 'u', 'i', 'c', 'k', ' ', 'b', 'r', 'o', 'w', 'n', ' ', 'f', 'o',
                             'x', ' ', 'j', 'u', 'm', 'p', 's', '\r', 'o', 'v', 'e', 'r', TEXTKEY_LEFT, TEXTKEY_LEFT,
                             'W', TEXTKEY_HOME, 'A', ' ', '\b', '\b', TEXTKEY_END, '\b', '\r', '\r', 'y', TEXTKEY_LEFT};
  for (int32_t just : {0, 1, 2}) {
    std::unique_ptr<BLOCKSET> r = TextRecord(just);
    r->TextFontItal = 1;
    r->Opacity = 160;
    r->FillColour = RGB(200, 30, 90);
    TOOLPARAM t = {};
    t.TextFont = CreateTextToolFont(r.get());
    SetWindowTextA(box_, "");
    Surface back(W, H, RGB(240, 240, 200)), kept(W, H), whole(W, H);
    for (int x = 0; x < W; x += 14) {
      RECT stripe = {x, 0, x + 7, H};
      HBRUSH brush = CreateSolidBrush(RGB(x, 255 - x, 128));
      FillRect(back.dc(), &stripe, brush);
      DeleteObject(brush);
    }
    HGDIOBJ old = SelectObject(whole.dc(), t.TextFont);
    HBITMAP backImage = (HBITMAP)GetCurrentObject(back.dc(), OBJ_BITMAP);
    TEXTPICTURE *picture = nullptr;
    const uint32_t flags = TextJustification(just) | TEXT_CARET;
    for (size_t k = 0; k < sizeof keys / sizeof *keys; k++) {
      ASSERT_EQ(AddCharacterToTextEditWindow(box_, &t, keys[k]), 1);
      ASSERT_EQ(PaintTextPicture(&picture, box_, kept.dc(), back.dc(), backImage, {0, 0}, W, H, r.get(), &t, flags), 1);
      BitBlt(whole.dc(), 0, 0, W, H, back.dc(), 0, 0, SRCCOPY);
      RECT at = {1, 1, W + 1, H + 1};
      ASSERT_EQ(DrawTextToolText(box_, whole.dc(), r.get(), &t, &at, flags), 1);
      ASSERT_TRUE(kept.SameAs(whole)) << "justification " << just << ", after key " << k;
    }
    ForgetTextPicture(&picture);
    EXPECT_EQ(picture, nullptr);
    SelectObject(whole.dc(), old);
    DeleteObject(t.TextFont);
  }
}
