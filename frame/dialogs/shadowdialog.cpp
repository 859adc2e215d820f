// The soft-shadow dialog: direction, colour source, opacity, softness and offset of a document's shadow,
// with a preview of the current tool's shape over its shadow, blurred as the commit blurs it.
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>
#include <stdio.h>
#include <string.h>
#include <algorithm>
#include "filldialogs.h"
#include "blockset.h"
#include "colourpicker.h"
#include "colourpickers.h"
#include "config.h"
#include "dibrows.h"
#include "fillsres.h"
#include "fillstyles.h"
#include "gaussianblur.h"
#include "globals.h"
#include "help.h"
#include "numericfield.h"
#include "ownerdraw.h"
#include "palette.h"
#include "resource.h"
#include "services.h"
#include "viewgeom.h"

namespace {

// Set on WM_INITDIALOG and cleared on WM_DESTROY. The draw, command and scroll handlers test it
// first.
SHADOW *shadow; // the copy being edited; one shadow dialog at a time

// The preview shape is inset SAMPLE_MARGIN pixels on each side of the preview. BLUR_RADIUS is
// handed to the blur as its radius, and DIRECTIONS is the number of direction buttons and rows in
// placement.
enum { SAMPLE_MARGIN = 20, BLUR_RADIUS = 100, DIRECTIONS = 8 };
enum { SOFTNESS_MINIMUM = 5, SOFTNESS_MAXIMUM = 100 }; // the softness bar, in hundredths
// The document's tools whose shapes the preview draws (numbers of the tool table); any other draws a
// rectangle.
enum { SAMPLE_TOOL_ELLIPSE = 13, SAMPLE_TOOL_POLYGON = 14, SAMPLE_TOOL_TEXT = 16 };

// Where the shape (L, T) and the shadow (X, Y) are moved from the centre, in units of the offset.
const struct {
  // For example, direction 0 is {1, 1, 0, 0}: the shape moves by the offset on both axes and the
  // shadow stays centred, so the shadow shows on the opposite side. An offset of 6 moves the shape
  // 6 pixels on each axis.
  int L, T, X, Y;
} placement[DIRECTIONS] = {{1, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 0},
                           {1, 0, 0, 0}, {1, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 1}};

// Only the red byte is used, copied into all three channels.
COLORREF Grey(COLORREF c) { return RGB(c & 0xFF, c & 0xFF, c & 0xFF); }

// An 8-bit grey image on a DIB section of a memory device context, for GDI to draw a sample into.
struct SAMPLEMASK {
  HDC Dc = nullptr;
  HBITMAP Section = nullptr, Old = nullptr;
  BYTE *Bits = nullptr;
  int Width = 0, Height = 0;
  bool Begin(HDC like, int width, int height, int back)
  {
    Width = width, Height = height;
    // Width and Height are stored even on failure, so CreateShapeSample's centring reads the
    // asked-for size.
    if (width < 1 || height < 1) return false;
    struct {
      BITMAPINFOHEADER h;
      RGBQUAD colours[256];
    } info = {};
    // A positive height makes a bottom-up section. The 256-entry ramp maps each index to the same
    // grey level, so a pixel's byte is its grey value.
    info.h = {sizeof(BITMAPINFOHEADER), width, height, 1, 8, BI_RGB};
    for (int i = 0; i < 256; i++) info.colours[i] = {(BYTE)i, (BYTE)i, (BYTE)i, 0};
    Dc = CreateCompatibleDC(like);
    Section = Dc ? CreateDIBSection(Dc, (BITMAPINFO *)&info, DIB_RGB_COLORS, (void **)&Bits, nullptr, 0) : nullptr;
    // On failure the destructor still deletes the DC.
    if (!Section) return false;
    Old = (HBITMAP)SelectObject(Dc, Section);
    SetMapMode(Dc, MM_TEXT);
    RECT all = {0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(RGB(back, back, back));
    FillRect(Dc, &all, brush);
    DeleteObject(brush);
    return true;
  }
  // The pixels as a new 8-bit grey image.
  HDIB Finish()
  {
    GdiFlush();
    BYTE palette[PALETTE_BYTES];
    GetDefaultPalette(palette, nullptr, PALETTE_GREY);
    HDIB image = CreateDib(Width, Height, palette, 8);
    BITMAPINFOHEADER *bi = LockDib(image);
    if (bi) {
      // Copies Height rows of RowBytes each in one block. This takes the section's padded row
      // length to equal the new image's, both being 8-bit rows of the same width.
      memcpy(DibPixels(bi), Bits, RowBytes(bi) * Height);
      UnlockDib(image);
    }
    return image;
  }
  ~SAMPLEMASK()
  {
    // The old bitmap is selected back before the section is deleted, since GDI will not delete a
    // bitmap still selected into a DC.
    if (Old) SelectObject(Dc, Old);
    if (Section) DeleteObject(Section);
    if (Dc) DeleteDC(Dc);
  }
};

enum { SAMPLE_RECTANGLE, SAMPLE_ELLIPSE, SAMPLE_POLYGON };

HDIB CreateShapeSample(HDC dc, int shape, int w, int h, int fore, int back, int padX, int padY)
{
  SAMPLEMASK mask;
  if (!mask.Begin(dc, w + 2 * padX, h + 2 * padY, back)) return 0;
  // The mask is the shape plus padding on each side, so left is padX and top is padY; for odd
  // totals the halving rounds down.
  const int left = (mask.Width - w) / 2, top = (mask.Height - h) / 2, right = left + w, bottom = top + h;
  HBRUSH brush = CreateSolidBrush(RGB(fore, fore, fore));
  HGDIOBJ oldBrush = SelectObject(mask.Dc, brush), oldPen = SelectObject(mask.Dc, GetStockObject(NULL_PEN));
  if (shape == SAMPLE_ELLIPSE) {
    // With NULL_PEN, GDI fills one pixel short on the right and bottom, so the +1 makes the filled
    // area w by h.
    Ellipse(mask.Dc, left, top, right + 1, bottom + 1);
  } else if (shape == SAMPLE_POLYGON) {
    // Five corners within the w-by-h box, from a quarter along the top to the middle of the box.
    const POINT corners[5] = {{left + w / 4, top}, {right - 1, top + h / 3}, {left + 3 * w / 4, bottom - 1},
                              {left, top + 2 * h / 3}, {left + w / 2, top + h / 3}};
    Polygon(mask.Dc, corners, 5);
  } else {
    Rectangle(mask.Dc, left, top, right + 1, bottom + 1);
  }
  SelectObject(mask.Dc, oldBrush);
  SelectObject(mask.Dc, oldPen);
  DeleteObject(brush);
  return mask.Finish();
}

HDIB CreateTextSample(HDC dc, const BLOCKSET *r, int fore, int back, int padX, int padY)
{
  HFONT font = CreateFontA(r->TextFontSize, 0, 0, 0, r->TextFontBold ? FW_BOLD : FW_NORMAL, r->TextFontItal != 0,
                           r->TextFontUnder != 0, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, r->TextFontName);
  HDC measure = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(measure, font);
  SIZE extent = {0, 0};
  // The text is measured in a separate DC, because the mask's size depends on the extent and so
  // cannot exist yet.
  GetTextExtentPoint32A(measure, TextFontExampleString, (int)strlen(TextFontExampleString), &extent);
  SelectObject(measure, old);
  DeleteDC(measure);
  SAMPLEMASK mask;
  HDIB image = 0;
  if (mask.Begin(dc, extent.cx + 2 * padX, extent.cy + 2 * padY, back)) {
    HGDIOBJ oldFont = SelectObject(mask.Dc, font);
    SetBkMode(mask.Dc, TRANSPARENT);
    SetTextColor(mask.Dc, RGB(fore, fore, fore));
    // The text is centred in the mask minus its padding.
    RECT area = {padX, padY, mask.Width - padX, mask.Height - padY};
    DrawTextA(mask.Dc, TextFontExampleString, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(mask.Dc, oldFont);
    image = mask.Finish();
  }
  // The font is deleted only after Finish, once it has been selected out of the mask's DC.
  DeleteObject(font);
  return image;
}

HDIB CreateMask(HDC dc, const BLOCKSET *r, int w, int h, int fore, int padX, int padY)
{
  // Every mask has background 0, which Compose treats as uncovered. Tools other than the three
  // named ones draw a rectangle.
  switch (r->CurrentTool) {
  case SAMPLE_TOOL_ELLIPSE: return CreateShapeSample(dc, SAMPLE_ELLIPSE, w, h, fore, 0, padX, padY);
  case SAMPLE_TOOL_POLYGON: return CreateShapeSample(dc, SAMPLE_POLYGON, w, h, fore, 0, padX, padY);
  case SAMPLE_TOOL_TEXT: return CreateTextSample(dc, r, fore, 0, padX, padY);
  default: return CreateShapeSample(dc, SAMPLE_RECTANGLE, w, h, fore, 0, padX, padY);
  }
}

// Puts the mask centred on the result and moved by (dx, dy): blends the colour by the mask's value, or
// (solid) sets every covered pixel to it.
void Compose(BITMAPINFOHEADER *result, HDIB maskImage, int dx, int dy, COLORREF colour, bool solid)
{
  BITMAPINFOHEADER *mask = LockDib(maskImage);
  if (!mask) return;
  // The mask is centred and then moved. A 200-wide result with a 180-wide mask and dx 6 starts the
  // mask at 10 + 6 = 16.
  const int ox = (result->biWidth - mask->biWidth) / 2 + dx, oy = (result->biHeight - mask->biHeight) / 2 + dy;
  const int c[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  for (int y = 0; y < mask->biHeight; y++)
    for (int x = 0; x < mask->biWidth; x++) {
      const int a = GetDibPixel(mask, x, y) & 0xFF;
      const int rx = ox + x, ry = oy + y;
      // Mask pixels that land outside the result are dropped, so large offsets or padding are
      // clipped, not wrapped.
      if (rx < 0 || ry < 0 || rx >= result->biWidth || ry >= result->biHeight) continue;
      if (solid) {
        // In solid mode any nonzero mask value sets the full colour, so soft edges become hard.
        if (a) PutDibPixel(result, rx, ry, (int32_t)colour);
        continue;
      }
      const COLORREF old = (COLORREF)GetDibPixel(result, rx, ry);
      const int o[3] = {GetRValue(old), GetGValue(old), GetBValue(old)};
      int n[3];
      // Blends by the mask value. With a = 128, a colour of 0 and an old value of 255, n = 0 +
      // 255*127/255 = 127.
      for (int k = 0; k < 3; k++) n[k] = c[k] * a / 255 + o[k] * (255 - a) / 255;
      PutDibPixel(result, rx, ry, (int32_t)RGB(n[0], n[1], n[2]));
    }
  UnlockDib(maskImage);
}

} // namespace

HDIB CreateSampleShadow(HWND dialog, HDC dc, const SHADOW *s, const RECT *area)
{
  const BLOCKSET *r = s->Owner;
  const int W = area->right - area->left, H = area->bottom - area->top;
  // The shape is the preview area less the margins, and d is the shadow offset in pixels.
  const int w = W - 2 * SAMPLE_MARGIN, h = H - 2 * SAMPLE_MARGIN, d = s->Offset;
  if (!r || w < 1 || h < 1) return 0;
  // For image types other than true colour and grey, the preview is a black shape with a mid-grey
  // shadow on white.
  COLORREF background = RGB(255, 255, 255), shape = 0, colour = RGB(128, 128, 128);
  if (r->ImageType == IMAGE_TRUECOLOUR) {
    background = r->PaperColour;
    shape = r->FillColour;
    // Type 0 takes the paint colour, 1 the fill colour, and any other value the shadow's own
    // Color.
    colour = s->Type == 0 ? r->PaintColour : s->Type == 1 ? r->FillColour : s->Color;
  } else if (r->ImageType == IMAGE_GREY) {
    // Grey documents use only the red byte of paper and fill. The shadow's own colour is used as
    // it stands, whatever Type says.
    background = Grey(r->PaperColour);
    shape = Grey(r->FillColour);
    colour = s->Color;
  }
  // A direction outside 0..7 is drawn as the last direction.
  const int direction = s->Direction >= 0 && s->Direction < DIRECTIONS ? s->Direction : DIRECTIONS - 1;
  const auto &place = placement[direction];
  BITMAPINFOHEADER *bi;
  HDIB result = CreateFilledImage(W, H, background, &bi);
  if (!result) return 0;
  const bool text = r->CurrentTool == SAMPLE_TOOL_TEXT;
  // The shape mask is fully opaque (255) and padded by the offset on each side.
  HDIB shapeMask = CreateMask(dc, r, w, h, 255, d, d);
  // The shadow mask's value is the opacity, so opacity scales the blend. Its padding, half the
  // shape's size or 2d for text, leaves room for the blur to spread before it reaches the mask's
  // edge.
  HDIB shadowMask = CreateMask(dc, r, w, h, s->Opacity, text ? 2 * d : w / 2, text ? 2 * d : h / 2);
  FILTERPARAM param = {};
  param.Window = dialog;
  param.SourceZoom = param.ResultZoom = 100;
  param.ImageType = IMAGE_GREY;
  param.MatteColour = r->PaperColour;
  param.GaussianRadius = BLUR_RADIUS;
  // The softness, in hundredths, is passed as the Gaussian sigma.
  param.GaussianSigma = s->Soft;
  HDIB blurred = shadowMask ? FilterGaussianBlur(shadowMask, &param) : 0;
  const bool made = shapeMask && blurred;
  if (made) {
    // The shadow is blended first and the shape set solidly over it, so the shape hides the shadow
    // beneath it.
    Compose(bi, blurred, place.X * d, place.Y * d, colour, false);
    Compose(bi, shapeMask, place.L * d, place.T * d, shape, true);
  }
  // All three masks are freed on every path. The result is kept only when both the shape mask and
  // the blurred shadow were made.
  for (HDIB image : {shapeMask, shadowMask, blurred})
    if (image) GlobalFree(image);
  // CreateFilledImage hands back the image locked through bi, so it is unlocked here before being
  // kept or freed.
  UnlockDib(result);
  if (!made) {
    GlobalFree(result);
    return 0;
  }
  return result;
}

namespace {

// No erase is asked for, because the preview's draw fills its whole area.
void Refresh(HWND dialog) { InvalidateRect(GetDlgItem(dialog, IDC_SHADOWPREVIEW), nullptr, FALSE); }

// An opacity of 0..255 is shown as 1..256.
void ShowOpacity(HWND dialog) { SetDlgItemInt(dialog, IDC_SHADOWOPACITYTEXT, shadow->Opacity + 1, FALSE); }

void ShowSoftness(HWND dialog)
{
  char text[16];
  // A softness of 25 hundredths shows as 0.25.
  snprintf(text, sizeof text, "%2.02f", shadow->Soft * 0.01);
  SetDlgItemTextA(dialog, IDC_SHADOWSOFTTEXT, text);
}

BOOL OnInitDialog(HWND dialog, HWND, LPARAM lParam)
{
  shadow = (SHADOW *)lParam;
  HWND opacity = GetDlgItem(dialog, IDC_SHADOWOPACITY);
  SendMessageA(opacity, TBM_SETRANGE, FALSE, MAKELPARAM(0, 255));
  SendMessageA(opacity, TBM_SETTICFREQ, 16, 0);
  SendMessageA(opacity, TBM_SETPOS, TRUE, shadow->Opacity);
  ShowOpacity(dialog);
  // Any Type other than 0 or 1 checks the third button, the shadow's own colour.
  CheckRadioButton(dialog, IDC_SHADOWPAINT, IDC_SHADOWPAINT + 2,
                   IDC_SHADOWPAINT + (shadow->Type == 0 ? 0 : shadow->Type == 1 ? 1 : 2));
  SetSpinCaption(dialog, IDC_SHADOWOFFSET, 0, 256, 6);
  SetSpinRange(dialog, IDC_SHADOWOFFSET);
  SetDlgItemInt(dialog, IDC_SHADOWOFFSET, shadow->Offset, FALSE);
  // No page size: a bar with one stops its thumb a page short of the maximum, and every softness from 5 to
  // 100 must be reachable.
  SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_POS, SOFTNESS_MINIMUM, SOFTNESS_MAXIMUM, 0, shadow->Soft, 0};
  SetScrollInfo(GetDlgItem(dialog, IDC_SHADOWSOFT), SB_CTL, &info, TRUE);
  ShowSoftness(dialog);
  SetFocus(GetDlgItem(dialog, IDOK));
  CentreWindow(dialog);
  return FALSE;
}

BOOL OnDrawItem(HWND dialog, const DRAWITEMSTRUCT *item)
{
  if (!shadow) return FALSE;
  const int id = item->CtlID;
  if (id == IDC_SHADOWCOLOUR) {
    DrawColourButton(dialog, WM_DRAWITEM, id, item, nullptr, (int32_t)shadow->Color, 0, 24);
  } else if (id >= IDC_SHADOWDIRECTION && id < IDC_SHADOWDIRECTION + DIRECTIONS) {
    DrawBitmapCheckbox(dialog, WM_DRAWITEM, id, item, id, MAKEINTRESOURCEA(IDB_SHADOWDIRECTIONS),
                       IDC_SHADOWDIRECTION, shadow->Direction == id - IDC_SHADOWDIRECTION);
  } else if (id == IDC_SHADOWPREVIEW) {
    RECT area = item->rcItem;
    // The preview is drawn 2 pixels inside the item, leaving room for the sunken edge drawn last.
    InflateRect(&area, -2, -2);
    HDIB sample = CreateSampleShadow(dialog, item->hDC, shadow, &area);
    if (sample) {
      DrawBitmap(item->hDC, area.left, area.top, sample, SRCCOPY);
      GlobalFree(sample);
    } else if (shadow->Owner && (shadow->Owner->ImageType == IMAGE_TRUECOLOUR || shadow->Owner->ImageType == IMAGE_GREY)) {
      const COLORREF paper = shadow->Owner->ImageType == IMAGE_GREY ? Grey(shadow->Owner->PaperColour) : shadow->Owner->PaperColour;
      HBRUSH brush = CreateSolidBrush(paper);
      FillRect(item->hDC, &area, brush);
      DeleteObject(brush);
    }
    RECT frame = item->rcItem;
    DrawEdge(item->hDC, &frame, EDGE_SUNKEN, BF_RECT);
  } else {
    return FALSE;
  }
  return TRUE;
}

void PickColour(HWND dialog)
{
  COLORREF colour = shadow->Color;
  const bool grey = shadow->Owner && shadow->Owner->ImageType == IMAGE_GREY;
  // Grey documents get the grey picker and all others the full colour picker. Cancelling changes
  // nothing.
  if (!(grey ? DoColourSelectGrey(dialog, &colour) : COMMONDoColourSelect(dialog, &colour))) return;
  shadow->Color = colour;
  // Picking a colour also switches the shadow to its own colour and checks that button.
  shadow->Type = 2;
  CheckRadioButton(dialog, IDC_SHADOWPAINT, IDC_SHADOWPAINT + 2, IDC_SHADOWPAINT + 2);
  Refresh(dialog);
  InvalidateRect(GetDlgItem(dialog, IDC_SHADOWCOLOUR), nullptr, FALSE);
}

void OnCommand(HWND dialog, int id, HWND control, UINT)
{
  switch (id) {
  case IDOK:
  // OK returns 1, which is the only result DoSetShadows accepts; this case runs even when shadow
  // is null.
  case IDCANCEL: EndDialog(dialog, id == IDOK); return;
  case IDC_HELPBUTTON: DoHelp(dialog, "SHADOW"); return;
  }
  if (!shadow) return;
  if (id >= IDC_SHADOWDIRECTION && id < IDC_SHADOWDIRECTION + DIRECTIONS) {
    shadow->Direction = id - IDC_SHADOWDIRECTION;
    // All eight direction buttons are redrawn, so only the new one draws checked.
    for (int i = 0; i < DIRECTIONS; i++) InvalidateRect(GetDlgItem(dialog, IDC_SHADOWDIRECTION + i), nullptr, FALSE);
    Refresh(dialog);
  } else if (id >= IDC_SHADOWPAINT && id <= IDC_SHADOWPAINT + 2) {
    shadow->Type = id - IDC_SHADOWPAINT;
    Refresh(dialog);
  } else if (id == IDC_SHADOWCOLOUR && IsWindowVisible(dialog)) {
    PickColour(dialog);
  } else if (id == IDC_SHADOWOFFSET && control && IsWindowVisible(control)) {
    shadow->Offset = GetSpinValue(dialog, IDC_SHADOWOFFSET);
    Refresh(dialog);
  }
}

void OnHScroll(HWND dialog, HWND control, UINT code, int position)
{
  if (!shadow || GetDlgCtrlID(control) != IDC_SHADOWSOFT) return;
  // When HandleDlgScrollMessage returns zero, the softness and preview stay as they were.
  if (!HandleDlgScrollMessage(control, WM_HSCROLL, MAKEWPARAM(code, position), (LPARAM)control)) return;
  shadow->Soft = GetScrollPos(control, SB_CTL);
  Refresh(dialog);
  ShowSoftness(dialog);
}

void OnVScroll(HWND dialog, HWND control, UINT, int)
{
  if (!shadow || GetDlgCtrlID(control) != IDC_SHADOWOPACITY) return;
  const int position = (int)SendMessageA(control, TBM_GETPOS, 0, 0);
  // The trackbar position is held to 0..255 before it is stored.
  shadow->Opacity = std::max(0, std::min(255, position));
  ShowOpacity(dialog);
  Refresh(dialog);
}

INT_PTR CALLBACK DoSetShadowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnInitDialog);
  case WM_DRAWITEM: return OnDrawItem(dialog, (const DRAWITEMSTRUCT *)lParam);
  case WM_COMMAND: HANDLE_WM_COMMAND(dialog, wParam, lParam, OnCommand); return TRUE;
  case WM_HSCROLL: HANDLE_WM_HSCROLL(dialog, wParam, lParam, OnHScroll); return TRUE;
  case WM_VSCROLL: HANDLE_WM_VSCROLL(dialog, wParam, lParam, OnVScroll); return TRUE;
  case WM_DESTROY: shadow = nullptr; return FALSE;
  }
  return DialogColours(dialog, message, wParam, lParam);
}

} // namespace

int DoSetShadows(HWND parent, BLOCKSET *r)
{
  // The dialog edits a copy with Owner pointing at the document. The document's shadow is replaced
  // only on OK, so Cancel discards every change.
  SHADOW copy = r->Shadow;
  copy.Owner = r;
  const int result = (int)DialogBoxParamA(hInst, "ShadowBox", parent, DoSetShadowProc, (LPARAM)&copy) == 1;
  if (result) r->Shadow = copy;
  return result;
}
