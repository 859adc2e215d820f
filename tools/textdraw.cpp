// The text tool's drawing: measuring characters through the drawing library, the preview drawn on a device
// context with its caret, the coverage mask of the commit rendered a character at a time, and the commit.
#include <initializer_list>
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
    ADVANCES &a = request_.LogFont ? SharedAdvances(request_.DC, font_) : advances_;
    if (!a.Known[c]) {
      WRAPPERPARAM w = Request(FixAccent(c), WRAPPER_TEXT_MEASURE);
      w.TextColour = Grey(request_.Opacity);
      // Under Wine a lone blank measures with its own width, so a narrow letter can come out below 0.
      a.Advance[c] = TNTRWRPR_proc(&w) == 1 && w.TextWidth > 0 ? w.TextWidth : 0;
      a.Known[c] = true;
    }
    return a.Advance[c];
  }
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
  HDC dc_;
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

int DrawTextToolText(HWND box, HDC dc, BLOCKSET *r, TOOLPARAM *t, RECT *rect, uint32_t flags)
{
  PreviewText surface(box, dc, r);
  return LayOutBox(box, r, t, rect, flags, LineHeight(dc, r), &surface);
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
