// The text tool's drawing: measuring characters through the drawing library, the preview drawn on a device
// context with its caret, the coverage mask of the commit rendered a character at a time, and the commit.
#include <limits.h>
#include <initializer_list>
#include <new>
#include <stdlib.h>
#include <string.h>
#include "text.h"
#include "blockset.h"
#include "commands.h"
#include "config.h"
#include "coverage.h"
#include "fillstyles.h"
#include "palette.h"
#include "textlayout.h"
#include "toolframe.h"
#include "viewgeom.h"
#include "waitcursor.h"
#include "wrapper.h"

int FixAccent(int code) { return AccentCompensation ? PlainLetter(code) : code; }

char *CopyTextOfBox(HWND box, int *length)
{
  int n = GetWindowTextLengthA(box);
  if (n < 0) n = 0;
  char *text = (char *)calloc((size_t)n + 16, 1);
  if (!text) return nullptr;
  n = n ? GetWindowTextA(box, text, n + 1) : 0;
  if (length) *length = n;
  return text;
}

RECT TextBoxImageRect(HWND box, const BLOCKSET *r)
{
  HWND document = GetParent(box);
  RECT rc = ToolRectInDocument(box);
  UnZoomRect(r, &rc);
  OffsetRect(&rc, GetScrollPos(document, SB_HORZ), GetScrollPos(document, SB_VERT));
  return rc;
}

namespace {

bool Smoothed(const BLOCKSET *r) { return r->ImageType == IMAGE_TRUECOLOUR || r->ImageType == IMAGE_GREY; }

COLORREF Grey(int32_t level) { return (COLORREF)(level & 0xFF) * 0x010101; }

// A text request for one character as every request of the text tool is filled: the box, the document's font
// settings, the grey palette, the font description and the device context it is made for.
void PrepareTextRequest(WRAPPERPARAM *w, HWND box, HDC dc, const BLOCKSET *r, int32_t opacity, const LOGFONTA *font)
{
  memset(w, 0, sizeof *w);
  w->Window = box;
  w->Command = WRAPPER_TEXT;
  w->MaskDepth = 8;
  w->Opacity = opacity;
  GetDefaultPalette(w->Palette, nullptr, PALETTE_GREY);
  w->FontSize = r->TextFontSize;
  w->FontBold = r->TextFontBold;
  w->FontItalic = r->TextFontItal;
  w->FontUnderline = r->TextFontUnder;
  w->FontName = r->TextFontName;
  w->LogFont = font;
  w->DC = dc;
}

// The unscaled advances of the characters of one font, each measured once.
struct ADVANCES {
  int32_t Advance[256] = {};
  bool Known[256] = {};
  RECT Ink[256] = {};      // the pixels the character's drawing can change, from its pen
  bool InkKnown[256] = {};
};

// The advances of the last font measured, kept from one keystroke to the next: a character's advance
// depends only on the font, the accent rule and the resolution of the device context it is measured for.
ADVANCES &SharedAdvances(HDC dc, const LOGFONTA &font)
{
  struct KEY {
    LOGFONTA Font;
    int Accent, DpiX, DpiY, MapMode;
  };
  static KEY known;
  static ADVANCES advances;
  KEY key;
  memset(&key, 0, sizeof key);
  key.Font = font;
  key.Accent = AccentCompensation ? 1 : 0;
  key.DpiX = GetDeviceCaps(dc, LOGPIXELSX);
  key.DpiY = GetDeviceCaps(dc, LOGPIXELSY);
  key.MapMode = GetMapMode(dc);
  if (memcmp(&key, &known, sizeof key)) {
    known = key;
    advances = ADVANCES();
  }
  return advances;
}

// The library's text requests for one box and device context: measuring each character once (the accent
// rule applied), drawing nothing. The preview and the commit draw through the subclasses below.
class LibraryText : public TEXTSURFACE {
public:
  LibraryText(HWND box, HDC dc, const BLOCKSET *r, int32_t opacity) : record_(r)
  {
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    const bool described = font && GetObjectA(font, sizeof font_, &font_);
    PrepareTextRequest(&request_, box, dc, r, opacity, described ? &font_ : nullptr);
  }
  virtual ~LibraryText() = default;

  int32_t Advance(BYTE c) override
  {
    ADVANCES &a = Known();
    if (!a.Known[c]) {
      WRAPPERPARAM w = Request(FixAccent(c), WRAPPER_TEXT_MEASURE);
      w.TextColour = Grey(request_.Opacity);
      // Under Wine a lone blank measures with its own width, so a narrow letter can come out below 0.
      a.Advance[c] = TNTRWRPR_proc(&w) == 1 && w.TextWidth > 0 ? w.TextWidth : 0;
      a.Known[c] = true;
    }
    return a.Advance[c];
  }
  // The advances of this surface's font, measured or not.
  ADVANCES &Known() { return request_.LogFont ? SharedAdvances(request_.DC, font_) : advances_; }
  void Character(BYTE, int32_t, int32_t, int32_t) override {}
  void Caret(const RECT &) override {}

  // The width of a piece of a line: its scaled advances.
  int32_t Width(const char *text, int length)
  {
    int32_t width = 0;
    for (int i = 0; i < length; i++)
      width += (int32_t)((int64_t)Advance((BYTE)text[i]) * record_->TextFontCharacterSpace / 100);
    return width;
  }

protected:
  WRAPPERPARAM Request(int c, int32_t mode)
  {
    text_[0] = (char)c;
    text_[1] = 0;
    WRAPPERPARAM w = request_;
    w.Text = text_;
    w.TextMode = mode;
    return w;
  }

  const BLOCKSET *record_;
  WRAPPERPARAM request_;
  LOGFONTA font_ = {};

private:
  char text_[2] = {};
  ADVANCES advances_;
};

// The preview: each character drawn on the device context in the fill colour at the document opacity, the
// caret a bar that inverts what is under it.
class PreviewText : public LibraryText {
public:
  PreviewText(HWND box, HDC dc, const BLOCKSET *r) : LibraryText(box, dc, r, r->Opacity), dc_(dc) {}
  // Draws a recorded mark as the layout asked for it.
  void Draw(const TEXTMARK &m)
  {
    if (m.Character == TEXTMARK_CARET)
      Caret(m.Bar);
    else
      Character((BYTE)m.Character, m.X, m.Y, m.Advance);
  }
  // The rectangle of pixels a mark's drawing can change.
  RECT Reach(const TEXTMARK &m)
  {
    if (m.Character == TEXTMARK_CARET) return m.Bar;
    ADVANCES &a = Known();
    const BYTE c = (BYTE)m.Character;
    if (!a.InkKnown[c]) {
      a.Ink[c] = MeasureInk(c);
      a.InkKnown[c] = true;
    }
    RECT ink = a.Ink[c];
    if (ink.left == INT_MIN) return ink;
    OffsetRect(&ink, m.X, m.Y);
    return ink;
  }
  void Character(BYTE c, int32_t x, int32_t y, int32_t) override
  {
    WRAPPERPARAM w = Request(c, WRAPPER_TEXT_DRAW);
    w.TextX = x;
    w.TextY = y;
    w.TextColour = GetFillColour(record_);
    TNTRWRPR_proc(&w);
  }
  void Caret(const RECT &bar) override
  {
    int mix = SetROP2(dc_, R2_NOT);
    HGDIOBJ pen = SelectObject(dc_, GetStockObject(NULL_PEN)), brush = SelectObject(dc_, GetStockObject(BLACK_BRUSH));
    Rectangle(dc_, bar.left, bar.top, bar.right, bar.bottom);
    SelectObject(dc_, brush);
    SelectObject(dc_, pen);
    SetROP2(dc_, mix);
  }

private:
  // The pixels a character changes, found by drawing it in black at full opacity on white, with a pixel to
  // spare on every side; everything when the drawing reaches the edge of the wide margin around it.
  RECT MeasureInk(BYTE c)
  {
    const RECT everything = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc_, &tm);
    const int h = tm.tmHeight > 0 ? tm.tmHeight : 1;
    const int width = Advance(c) + 8 * h + 16, height = 8 * h + 16, px = 4 * h + 8, py = 3 * h + 8;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    DWORD *bits = nullptr;
    HDC dc = CreateCompatibleDC(dc_);
    HBITMAP bitmap = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, (void **)&bits, nullptr, 0) : nullptr;
    if (!bitmap || !bits) {
      if (dc) DeleteDC(dc);
      return everything;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap), oldFont = SelectObject(dc, GetCurrentObject(dc_, OBJ_FONT));
    for (int i = 0; i < width * height; i++) bits[i] = 0xFFFFFF;
    WRAPPERPARAM w = Request(c, WRAPPER_TEXT_DRAW);
    w.DC = dc;
    w.TextX = px;
    w.TextY = py;
    w.TextColour = 0;
    w.Opacity = 255;
    TNTRWRPR_proc(&w);
    GdiFlush();
    RECT ink = {width, height, 0, 0};
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++)
        if ((bits[y * width + x] & 0xFFFFFF) != 0xFFFFFF) {
          ink.left = x < ink.left ? x : ink.left;
          ink.top = y < ink.top ? y : ink.top;
          ink.right = x + 1 > ink.right ? x + 1 : ink.right;
          ink.bottom = y + 1 > ink.bottom ? y + 1 : ink.bottom;
        }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    if (ink.left > ink.right) return {0, 0, 0, 0};
    if (ink.left == 0 || ink.top == 0 || ink.right == width || ink.bottom == height) return everything;
    return {ink.left - px - 1, ink.top - py - 1, ink.right - px + 1, ink.bottom - py + 1};
  }

  HDC dc_;
};

// The layout's drawing recorded as marks, in its order, in place of being drawn.
class RecordText : public LibraryText {
public:
  RecordText(HWND box, HDC dc, const BLOCKSET *r, std::vector<TEXTMARK> *marks)
      : LibraryText(box, dc, r, r->Opacity), marks_(marks)
  {
  }
  void Character(BYTE c, int32_t x, int32_t y, int32_t advance) override
  {
    marks_->push_back({c, x, y, advance, {0, 0, 0, 0}});
  }
  void Caret(const RECT &bar) override { marks_->push_back({TEXTMARK_CARET, 0, 0, 0, bar}); }

private:
  std::vector<TEXTMARK> *marks_;
};

// The commit: each character rendered by the library in the grey of the opacity and merged into the mask.
class MaskText : public LibraryText {
public:
  MaskText(HWND box, HDC dc, BITMAPINFOHEADER *mask, BLOCKSET *r, int32_t opacity, int32_t height)
      : LibraryText(box, dc, r, opacity), box_(box), dc_(dc), mask_(mask), document_(r), height_(height)
  {
  }
  void Character(BYTE c, int32_t x, int32_t y, int32_t advance) override
  {
    InsetFinalCharacter(box_, dc_, mask_, x, y, document_, c, advance, height_, request_.LogFont, request_.Opacity);
  }

private:
  HWND box_;
  HDC dc_;
  BITMAPINFOHEADER *mask_;
  BLOCKSET *document_;
  int32_t height_;
};

// The line height L of the font selected into dc.
int32_t LineHeight(HDC dc, const BLOCKSET *r, int32_t *height = nullptr)
{
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  if (height) *height = tm.tmHeight;
  return (int32_t)((int64_t)tm.tmHeight * r->TextFontLineSpace / 100);
}

// Lays the box's text out on a surface for the rectangle's width.
int LayOutBox(HWND box, const BLOCKSET *r, const TOOLPARAM *t, RECT *rect, uint32_t flags, int32_t lineHeight,
              TEXTSURFACE *surface)
{
  char *text = CopyTextOfBox(box, nullptr);
  if (!text) return 0;
  TEXTLAYOUT layout = {rect->right - rect->left, lineHeight, r->TextFontCharacterSpace, flags, t ? t->Caret : 0, 0};
  int ok = LayOutText(text, &layout, surface);
  if (ok && (flags & TEXT_MEASURE)) rect->bottom = rect->top + lineHeight * layout.Lines;
  free(text);
  return ok;
}

} // namespace

// The extent of one line with a measurer that may have measured its characters before.
static SIZE LineExtent(LibraryText &measure, HDC dc, const BLOCKSET *r, const char *text, int length)
{
  SIZE extent = {};
  GetTextExtentPoint32A(dc, text, length, &extent);
  return {measure.Width(text, length), (LONG)((int64_t)extent.cy * r->TextFontLineSpace / 100)};
}

int GetTextToolTextExtent(HWND box, HDC dc, BLOCKSET *r, TOOLPARAM *, SIZE *size, const char *text, int length)
{
  LibraryText measure(box, dc, r, r->Opacity);
  *size = LineExtent(measure, dc, r, text, length);
  return 1;
}

SIZE GetTextToolTextLinesExtent(HWND box, HDC dc, BLOCKSET *r, const char *text)
{
  LibraryText measure(box, dc, r, r->Opacity);
  if (!*text) return LineExtent(measure, dc, r, " ", 1);
  SIZE total = {0, 0};
  for (const char *line = text;;) {
    const char *end = strchr(line, '\r');
    const SIZE piece = LineExtent(measure, dc, r, line, end ? (int)(end - line) : (int)strlen(line));
    if (piece.cx > total.cx) total.cx = piece.cx;
    total.cy += piece.cy;
    if (!end) return total;
    line = end + 1;
  }
}

int LayOutTextToolText(HWND box, HDC dc, BLOCKSET *r, TOOLPARAM *t, RECT *rect, uint32_t flags,
                       std::vector<TEXTMARK> *marks)
{
  marks->clear();
  RecordText surface(box, dc, r, marks);
  return LayOutBox(box, r, t, rect, flags, LineHeight(dc, r), &surface);
}

void DrawTextToolMarks(HWND box, HDC dc, BLOCKSET *r, const std::vector<TEXTMARK> &marks, const RECT *within)
{
  PreviewText surface(box, dc, r);
  RECT reach, meet;
  for (const TEXTMARK &m : marks)
    if (!within || (reach = surface.Reach(m), IntersectRect(&meet, &reach, within))) surface.Draw(m);
}

int DrawTextToolText(HWND box, HDC dc, BLOCKSET *r, TOOLPARAM *t, RECT *rect, uint32_t flags)
{
  if (flags & TEXT_MEASURE) {
    PreviewText surface(box, dc, r);
    return LayOutBox(box, r, t, rect, flags, LineHeight(dc, r), &surface);
  }
  std::vector<TEXTMARK> marks;
  if (!LayOutTextToolText(box, dc, r, t, rect, flags, &marks)) return 0;
  DrawTextToolMarks(box, dc, r, marks, nullptr);
  return 1;
}

namespace {

bool SameMark(const TEXTMARK &a, const TEXTMARK &b)
{
  return a.Character == b.Character && a.X == b.X && a.Y == b.Y && a.Advance == b.Advance && EqualRect(&a.Bar, &b.Bar);
}

// Everything the drawing of the same marks depends on besides the marks themselves.
struct PICTUREKEY {
  HBITMAP Back;
  POINT Source;
  int Width, Height;
  LOGFONTA Font;
  COLORREF Colour;
  int32_t Opacity;
};

PICTUREKEY PictureKey(HBITMAP back, POINT source, int width, int height, const BLOCKSET *r, const TOOLPARAM *t)
{
  PICTUREKEY key;
  memset(&key, 0, sizeof key);
  key.Back = back;
  key.Source = source;
  key.Width = width;
  key.Height = height;
  GetObjectA(t->TextFont, sizeof key.Font, &key.Font);
  key.Colour = GetFillColour(r);
  key.Opacity = r->Opacity;
  return key;
}

// The pixels that differ between drawing the old marks and the new ones: the reach of the marks between
// the run they begin with alike and the run they end with alike. Outside it every pixel is changed by the
// same marks in the same order in both.
RECT ChangedArea(PreviewText &surface, const std::vector<TEXTMARK> &before, const std::vector<TEXTMARK> &after)
{
  const size_t n0 = before.size(), n1 = after.size();
  size_t head = 0, tail = 0;
  while (head < n0 && head < n1 && SameMark(before[head], after[head])) head++;
  while (tail < n0 - head && tail < n1 - head && SameMark(before[n0 - 1 - tail], after[n1 - 1 - tail])) tail++;
  RECT area = {0, 0, 0, 0};
  for (size_t i = head; i < n0 - tail; i++) {
    const RECT reach = surface.Reach(before[i]);
    UnionRect(&area, &area, &reach);
  }
  for (size_t i = head; i < n1 - tail; i++) {
    const RECT reach = surface.Reach(after[i]);
    UnionRect(&area, &area, &reach);
  }
  return area;
}

} // namespace

struct TEXTPICTURE {
  PICTUREKEY Key;
  HBITMAP Picture = nullptr;
  std::vector<TEXTMARK> Marks;
};

void ForgetTextPicture(TEXTPICTURE **picture)
{
  if (!*picture) return;
  if ((*picture)->Picture) DeleteObject((*picture)->Picture);
  delete *picture;
  *picture = nullptr;
}

int PaintTextPicture(TEXTPICTURE **picture, HWND box, HDC target, HDC back, HBITMAP backImage, POINT source, int width,
                     int height, BLOCKSET *r, TOOLPARAM *t, uint32_t flags)
{
  const PICTUREKEY key = PictureKey(backImage, source, width, height, r, t);
  TEXTPICTURE *p = *picture;
  const bool whole = !p || memcmp(&key, &p->Key, sizeof key) != 0;
  if (whole) {
    ForgetTextPicture(picture);
    p = new (std::nothrow) TEXTPICTURE;
    if (!p) return 0;
    p->Key = key;
    p->Picture = CreateCompatibleBitmap(target, width, height);
    *picture = p;
    if (!p->Picture) {
      ForgetTextPicture(picture);
      return 0;
    }
  }
  HDC dc = CreateCompatibleDC(target);
  if (!dc) return 0;
  HGDIOBJ oldBitmap = SelectObject(dc, p->Picture), oldFont = SelectObject(dc, t->TextFont);
  SetBkMode(dc, TRANSPARENT);
  std::vector<TEXTMARK> marks;
  RECT at = {1, 1, width + 1, height + 1};
  int ok = LayOutTextToolText(box, dc, r, t, &at, flags, &marks);
  if (ok && whole) {
    BitBlt(dc, 0, 0, width, height, back, source.x, source.y, SRCCOPY);
    DrawTextToolMarks(box, dc, r, marks, nullptr);
  } else if (ok) {
    PreviewText surface(box, dc, r);
    RECT area = ChangedArea(surface, p->Marks, marks), all = {0, 0, width, height};
    if (IntersectRect(&area, &area, &all)) {
      // The changed area drawn again on a scratch copy: the background, then every mark that can reach into
      // it, in the layout's order; only the area is copied back.
      HDC scratch = CreateCompatibleDC(target);
      HBITMAP bitmap = scratch ? CreateCompatibleBitmap(target, width, height) : nullptr;
      if (bitmap) {
        HGDIOBJ oldScratch = SelectObject(scratch, bitmap), oldScratchFont = SelectObject(scratch, t->TextFont);
        SetBkMode(scratch, TRANSPARENT);
        const int w = area.right - area.left, h = area.bottom - area.top;
        BitBlt(scratch, area.left, area.top, w, h, back, source.x + area.left, source.y + area.top, SRCCOPY);
        DrawTextToolMarks(box, scratch, r, marks, &area);
        BitBlt(dc, area.left, area.top, w, h, scratch, area.left, area.top, SRCCOPY);
        SelectObject(scratch, oldScratchFont);
        SelectObject(scratch, oldScratch);
        DeleteObject(bitmap);
      } else {
        ok = 0;
      }
      if (scratch) DeleteDC(scratch);
    }
  }
  if (ok) {
    p->Marks.swap(marks);
    BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  }
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  // A picture that could not be brought up to date is drawn whole next time.
  if (!ok) ForgetTextPicture(picture);
  return ok;
}

int DrawTextToolTextFinal(HWND box, BITMAPINFOHEADER *mask, HDC dc, BLOCKSET *r, TOOLPARAM *t, RECT *rect,
                          uint32_t flags, int32_t opacity)
{
  int32_t height;
  const int32_t L = LineHeight(dc, r, &height);
  MaskText surface(box, dc, mask, r, opacity, height);
  return LayOutBox(box, r, t, rect, flags & ~TEXT_CARET, L, &surface);
}

int InsetFinalCharacter(HWND box, HDC dc, BITMAPINFOHEADER *mask, int x, int y, BLOCKSET *r, int character, int width,
                        int height, const LOGFONTA *font, int32_t opacity)
{
  char text[2] = {(char)character, 0};
  WRAPPERPARAM w;
  PrepareTextRequest(&w, box, dc, r, opacity, font);
  w.Text = text;
  w.TextMode = WRAPPER_TEXT_RENDER;
  w.TextX = x;
  w.TextY = y;
  w.TextWidth = width;
  w.TextHeight = height;
  w.TextColour = Grey(opacity);
  w.Antialias = Smoothed(r) ? r->Antialias : 0;
  HDIB glyph = (HDIB)TNTRWRPR_proc(&w);
  if (!glyph) return 0;
  BITMAPINFOHEADER *g = LockDib(glyph);
  if (g) {
    const bool deep = mask->biBitCount > 8;
    for (int i = 0; i < g->biHeight; i++)
      for (int j = 0; j < g->biWidth; j++) {
        const int32_t a = GetDibPixel(g, j, i) & 0xFF, old = GetDibPixel(mask, x + j, y + i);
        if (old == NOPIXEL || a <= (old & 0xFF)) continue;
        PutDibPixel(mask, x + j, y + i, deep ? a * 0x010101 : a);
      }
    UnlockDib(glyph);
  }
  GlobalFree(glyph);
  return 1;
}

namespace {

struct TEXTMASKS {
  HDIB Mask = nullptr, Shadow = nullptr, FillImage = nullptr;
  ~TEXTMASKS()
  {
    for (HDIB h : {Mask, Shadow, FillImage})
      if (h) GlobalFree(h);
  }
};

// Renders the box's text into a new mask of the given depth, in the grey of opacity; none when it cannot.
HDIB RenderTextMask(HWND box, HDC dc, BLOCKSET *r, TOOLPARAM *t, RECT *at, int width, int height, int bits,
                    int32_t opacity)
{
  BYTE grey[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  HDIB mask = CreateDib(width, height, bits == 8 ? grey : nullptr, bits);
  BITMAPINFOHEADER *m = mask ? LockDib(mask) : nullptr;
  if (!m) {
    if (mask) GlobalFree(mask);
    return nullptr;
  }
  int ok = DrawTextToolTextFinal(box, m, dc, r, t, at, TextJustification(r->TextFontJust), opacity);
  UnlockDib(mask);
  if (!ok) {
    GlobalFree(mask);
    return nullptr;
  }
  return mask;
}

} // namespace

int InsetText(HWND box, const RECT *rect, BLOCKSET *r, TOOLPARAM *t)
{
  if (!r || !r->Image || !rect || !t || !t->TextFont) return 0;
  int length = 0;
  char *text = CopyTextOfBox(box, &length);
  if (!text) return 0;
  free(text);
  if (!length) return 0;
  WaitCursor wait;
  const int width = RectWidth(rect) + 8, height = RectDepth(rect) + 8;
  if (width <= 8 || height <= 8) return 0;
  TEXTMASKS m;
  HDC dc = GetDC(box);
  if (!dc) return 0;
  SetMapMode(dc, MM_TEXT);
  HGDIOBJ font = SelectObject(dc, t->TextFont);
  RECT at = *rect;
  OffsetRect(&at, 1, 1);
  m.Mask = RenderTextMask(box, dc, r, t, &at, width, height, 8, r->Opacity);
  // The shadow under the conditions of the shapes: a smooth image, full opacity, shadow on, not hollow.
  if (m.Mask && Smoothed(r) && r->Opacity == 255 && r->Shadow.On && r->SolidFillMode != 1)
    m.Shadow = RenderTextMask(box, dc, r, t, &at, width, height, 24, r->Shadow.Opacity & 0xFF);
  SelectObject(dc, font);
  ReleaseDC(box, dc);
  if (!m.Mask) return 0;
  RECT area = {0, 0, width, height};
  m.FillImage = GetFillImage(r, &area);
  BITMAPINFOHEADER *image = LockDib(r->Image);
  if (!image) return 0;
  const int left = rect->left + 1, top = rect->top + 1;
  // A shadow that cannot be blurred is left out: the text itself still goes in.
  if (m.Shadow) CastShadow(image, left, top, &m.Shadow, &r->Shadow, r);
  BITMAPINFOHEADER *mask = LockDib(m.Mask), *style = m.FillImage ? LockDib(m.FillImage) : nullptr;
  if (mask) BlendCoverageMask(image, mask, left, top, r->FillColour, style);
  if (style) UnlockDib(m.FillImage);
  if (mask) UnlockDib(m.Mask);
  UnlockDib(r->Image);
  return mask != nullptr;
}

void CommitText(HWND tool, BLOCKSET *r, TOOLPARAM *t)
{
  if (!r) return;
  HWND document = GetParent(tool);
  bool changed = false;
  if (!(t->Flags & (TPF_CUT | TPF_CLEAR))) {
    RECT rc = TextBoxImageRect(tool, r);
    OffsetRect(&rc, -1, -1);
    changed = InsetText(tool, &rc, r, t) != 0;
  }
  InvalidateRect(document, nullptr, FALSE);
  if (r->ToolWindow == tool) r->ToolWindow = nullptr;
  // An empty box, or one cut or cleared, leaves the image as it was.
  if (changed) PostMessageA(document, UM_MODIFIED, 0, 0);
}
