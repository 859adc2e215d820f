// The owner-drawn items of the tool settings window: every paint builds its fonts, pens, brushes and masks
// from the active document's settings and frees them before it returns.
#include "settingspreviews.h"
#include <stdio.h>
#include <string.h>
#include "blockset.h"
#include "config.h"
#include "freehand.h"
#include "globals.h"
#include "imageutil.h"
#include "ownerdraw.h"
#include "palette.h"
#include "resource.h"
#include "settingsrows.h"
#include "spraypattern.h"
#include "toolbox.h"

namespace {

const COLORREF White = RGB(255, 255, 255), Black = RGB(0, 0, 0);

// The face-name sizes of the font list, in pixels.
enum { FONTSAMPLE_MIN = 10, FONTSAMPLE_MAX = 32 };
// The sunken edge around every preview.
enum { EDGE_WIDTH = 2 };
// The spray can's preview.
enum { SPRAY_PREVIEW = 122 };
// Line caps as the record keeps them: PS_ENDCAP_FLAT | PS_JOIN_MITER for flat ends.
enum { LINECAP_FLAT = PS_ENDCAP_FLAT | PS_JOIN_MITER };

// The inside of a preview: the item less its sunken edge, with drawing clipped to it.
struct PREVIEWAREA {
  RECT Inner;
  int Width, Height;
};

PREVIEWAREA BeginPreview(const DRAWITEMSTRUCT *item)
{
  RECT edge = item->rcItem;
  DrawEdge(item->hDC, &edge, EDGE_SUNKEN, BF_RECT);
  PREVIEWAREA a;
  a.Inner = item->rcItem;
  InflateRect(&a.Inner, -EDGE_WIDTH, -EDGE_WIDTH);
  a.Width = a.Inner.right - a.Inner.left;
  a.Height = a.Inner.bottom - a.Inner.top;
  IntersectClipRect(item->hDC, a.Inner.left, a.Inner.top, a.Inner.right, a.Inner.bottom);
  return a;
}

void EndPreview(const DRAWITEMSTRUCT *item) { SelectClipRgn(item->hDC, nullptr); }

// ---- The font list -------------------------------------------------------------------------------

void DrawFontListItem(const DRAWITEMSTRUCT *item)
{
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  RECT r = item->rcItem;
  FillRect(dc, &r, selected ? GetSysColorBrush(COLOR_BTNSHADOW) : (HBRUSH)GetStockObject(WHITE_BRUSH));
  SetTextColor(dc, selected ? White : Black);
  r.left += 4;
  HGLOBAL data = (HGLOBAL)item->itemData;
  if ((int)item->itemID < 0 || !data || (LONG_PTR)data == CB_ERR) return;
  const char *stored = (const char *)GlobalLock(data);
  if (!stored) return;
  char face[LF_FACESIZE];
  snprintf(face, sizeof face, "%s", stored);
  GlobalUnlock(data);
  HFONT made = nullptr;
  if (!(item->itemState & ODS_COMBOBOXEDIT)) {
    int height = FontListSampleSize < FONTSAMPLE_MIN ? FONTSAMPLE_MIN
                 : FontListSampleSize > FONTSAMPLE_MAX ? FONTSAMPLE_MAX : FontListSampleSize;
    made = CreateFontA(height, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       ANTIALIASED_QUALITY, DEFAULT_PITCH, face);
  }
  HFONT font = made ? made : controlfont;
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, face, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (old) SelectObject(dc, old);
  if (made) DeleteObject(made);
}

// ---- Text --------------------------------------------------------------------------------------------


void DrawTextSample(const DRAWITEMSTRUCT *item, const BLOCKSET *r)
{
  HDC dc = item->hDC;
  RECT area = item->rcItem;
  FillRect(dc, &area, (HBRUSH)GetStockObject(WHITE_BRUSH));
  DrawEdge(dc, &area, EDGE_SUNKEN, BF_RECT);
  InflateRect(&area, -EDGE_WIDTH, -EDGE_WIDTH);
  HFONT font = CreateSampleFont(r);
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Black);
  const UINT justify = r->TextFontJust == 0 ? DT_LEFT : r->TextFontJust == 1 ? DT_CENTER : DT_RIGHT;
  const char *text = TextFontExampleString[0] ? TextFontExampleString : r->TextFontName;
  DrawTextA(dc, text, -1, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | justify);
  if (old) SelectObject(dc, old);
  if (font) DeleteObject(font);
}

// The toggles: bold, italic and underline show their flag, the justifications whether they are chosen.
LRESULT DrawStyleToggle(HWND window, WPARAM wParam, const DRAWITEMSTRUCT *item, const BLOCKSET *r)
{
  int count;
  const SETTINGROW *row = FindSettingRows((int)item->CtlID, &count);
  int checked = 0;
  if (r && row) {
    const int32_t value = *SettingField(const_cast<BLOCKSET *>(r), *row);
    checked = row->Edit == EDIT_FLIP ? value != 0 : value == row->Minimum;
  }
  return DrawBitmapCheckbox(window, WM_DRAWITEM, wParam, item, (WORD)item->CtlID, MAKEINTRESOURCEA(IDB_TEXTSTYLE),
                            SETTING_FIRSTSTYLE, checked);
}

// ---- Shapes --------------------------------------------------------------------------------------------

// A corner of the ellipse, rectangle or polygon: a shape twice the preview's size whose top-left quarter
// falls inside it, outlined and filled as the document's shapes are.
void DrawShapeCorner(const DRAWITEMSTRUCT *item, const BLOCKSET *r, bool ellipse)
{
  HDC dc = item->hDC;
  HBRUSH paper = CreateSolidBrush(GetPaperColour(r));
  FillRect(dc, &item->rcItem, paper);
  PREVIEWAREA a = BeginPreview(item);
  const int t = r->LineThickness;
  HPEN pen = t >= 1 ? CreatePen(PS_INSIDEFRAME, t, GetPaintColour(r)) : nullptr;
  HBRUSH fill = r->SolidFillMode == 1 ? nullptr : r->SolidFillMode == 2 ? CreateSolidBrush(GetPaperColour(r))
                                                                         : CreateSolidBrush(GetFillColour(r));
  HGDIOBJ oldPen = SelectObject(dc, pen ? (HGDIOBJ)pen : GetStockObject(NULL_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, fill ? (HGDIOBJ)fill : GetStockObject(NULL_BRUSH));
  const int x0 = a.Inner.left + a.Width / 2 - t / 2, y0 = a.Inner.top + a.Height / 2 - t / 2;
  if (ellipse) Ellipse(dc, x0, y0, x0 + a.Width + t, y0 + a.Height + t);
  else Rectangle(dc, x0, y0, x0 + a.Width + t, y0 + a.Height + t);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  EndPreview(item);
  if (pen) DeleteObject(pen);
  if (fill) DeleteObject(fill);
  DeleteObject(paper);
}

// The upper end of a line from the middle of the preview straight down: its width and its cap.
void DrawLineEnd(const DRAWITEMSTRUCT *item, const BLOCKSET *r)
{
  HDC dc = item->hDC;
  HBRUSH paper = CreateSolidBrush(GetPaperColour(r));
  FillRect(dc, &item->rcItem, paper);
  PREVIEWAREA a = BeginPreview(item);
  LOGBRUSH ink = {BS_SOLID, GetPaintColour(r), 0};
  const DWORD caps = r->LineCap ? LINECAP_FLAT : PS_ENDCAP_ROUND | PS_JOIN_ROUND;
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | caps, r->LineThickness > 0 ? (DWORD)r->LineThickness : 1, &ink, 0, nullptr);
  HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
  BeginPath(dc);
  MoveToEx(dc, a.Inner.left + a.Width / 2, a.Inner.top + a.Height / 2, nullptr);
  LineTo(dc, a.Inner.left + a.Width / 2, item->rcItem.bottom);
  CloseFigure(dc);
  EndPath(dc);
  StrokePath(dc);
  if (oldPen) SelectObject(dc, oldPen);
  EndPreview(item);
  if (pen) DeleteObject(pen);
  DeleteObject(paper);
}

// ---- Brushes ------------------------------------------------------------------------------------------

// The brush previews: the mask of the document's current tool with the hard flag of the preview's tool
// (none: always soft), or the pen nib.
struct BRUSHPREVIEW {
  int Control;
  int32_t BLOCKSET::*HardFlag;
  bool Nib;
};
const BRUSHPREVIEW brushpreviews[] = {
    {73, &BLOCKSET::BrushType, false}, {83, nullptr, false}, {92, &BLOCKSET::EraserBrushType, false},
    {137, &BLOCKSET::UndoType, false}, {101, nullptr, true},
};

// The spray preview's percentage of the positions per flow step.
enum { SPRAY_PREVIEW_PERCENT_PER_FLOW = 6 };

// The mask of a brush preview, black on white, or 0: the brush tools' masks, the pen nib, or one stamp of
// the spray can at its flow.
HDIB PreviewMask(int control, const BLOCKSET *r)
{
  if (control == SPRAY_PREVIEW) {
    HGLOBAL pattern = CreateSpraycan(r->SpraycanThickness);
    if (!pattern) return nullptr;
    HDIB mask = RenderSpraycan(pattern, 0, 255, r->SpraycanFlow * SPRAY_PREVIEW_PERCENT_PER_FLOW);
    GlobalFree(pattern);
    return mask;
  }
  for (const BRUSHPREVIEW &b : brushpreviews) {
    if (b.Control != control) continue;
    if (b.Nib) return CreateHardBrush(r, White, Black);
    return CreateSoftBrush(r, White, Black, b.HardFlag ? r->*b.HardFlag : 0);
  }
  return nullptr;
}

// The mask centred in the preview on a white ground; a mask larger than the preview is clipped to it.
void DrawBrushPreview(const DRAWITEMSTRUCT *item, const BLOCKSET *r)
{
  PREVIEWAREA a = BeginPreview(item);
  HDIB mask = PreviewMask((int)item->CtlID, r);
  int w = 0, h = 0;
  HDIB shown = nullptr;
  if (mask && GetBitmapDimensions(mask, &w, &h, nullptr, nullptr))
    shown = MattImage(mask, a.Width, a.Height, (a.Width - w) / 2, (a.Height - h) / 2, 255);
  else if (mask)
    shown = MattImage(mask, a.Width, a.Height, 0, 0, 255);
  if (shown) DrawBitmap(item->hDC, a.Inner.left, a.Inner.top, shown, SRCCOPY);
  else FillRect(item->hDC, &a.Inner, (HBRUSH)GetStockObject(WHITE_BRUSH));
  if (shown) GlobalFree(shown);
  if (mask) GlobalFree(mask);
  EndPreview(item);
}

// The colour replacer's square, as a dotted frame of its size.
void DrawReplacerSquare(const DRAWITEMSTRUCT *item, const BLOCKSET *r)
{
  PREVIEWAREA a = BeginPreview(item);
  FillRect(item->hDC, &a.Inner, (HBRUSH)GetStockObject(WHITE_BRUSH));
  const int s = r->ReplacerSize;
  RECT square = {(a.Width - s) / 2, (a.Height - s) / 2, 0, 0};
  square.right = square.left + s + 1;
  square.bottom = square.top + s + 1;
  SetTextColor(item->hDC, Black);
  SetBkColor(item->hDC, White);
  DrawFocusRect(item->hDC, &square);
  EndPreview(item);
}

// The owner-drawn controls that show a document's settings, by control id.
struct PREVIEWROW {
  int Control;
  void (*Draw)(const DRAWITEMSTRUCT *item, const BLOCKSET *record);
};

void DrawEllipseCorner(const DRAWITEMSTRUCT *item, const BLOCKSET *r) { DrawShapeCorner(item, r, true); }
void DrawRectangleCorner(const DRAWITEMSTRUCT *item, const BLOCKSET *r) { DrawShapeCorner(item, r, false); }

const PREVIEWROW previews[] = {
    {SETTING_TEXTSAMPLE, DrawTextSample}, {47, DrawEllipseCorner},  {48, DrawRectangleCorner},
    {138, DrawRectangleCorner},           {53, DrawLineEnd},        {73, DrawBrushPreview},
    {83, DrawBrushPreview},               {92, DrawBrushPreview},   {101, DrawBrushPreview},
    {137, DrawBrushPreview},              {SPRAY_PREVIEW, DrawBrushPreview}, {118, DrawReplacerSquare},
};

bool IsStyleToggle(int id) { return id >= SETTING_FIRSTSTYLE && id < SETTING_FIRSTSTYLE + SETTING_STYLE_COUNT; }

} // namespace

HFONT CreateSampleFont(const BLOCKSET *r)
{
  LOGFONTA font = {};
  font.lfHeight = r->TextFontSize;
  font.lfWeight = r->TextFontBold ? FW_BOLD : FW_DONTCARE;
  font.lfItalic = (BYTE)(r->TextFontItal != 0);
  font.lfUnderline = (BYTE)(r->TextFontUnder != 0);
  font.lfQuality = ANTIALIASED_QUALITY;
  snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", r->TextFontName);
  return CreateFontIndirectA(&font);
}

LRESULT DrawSettingsItem(HWND window, WPARAM wParam, const DRAWITEMSTRUCT *item)
{
  if (item->CtlID == SETTING_FONTLIST) {
    if (item->CtlType == ODT_COMBOBOX) DrawFontListItem(item);
    return 0;
  }
  HWND document = FindTopDocumentWindow();
  if (!document) return 0;
  ScopedBlockSet r(document);
  if (IsStyleToggle((int)item->CtlID)) return DrawStyleToggle(window, wParam, item, r);
  if (!r) return 0;
  for (const PREVIEWROW &p : previews)
    if ((int)p.Control == (int)item->CtlID) {
      p.Draw(item, r);
      break;
    }
  return 0;
}
