// Vignette.
#include "vignette.h"
#include <math.h>
#include <string.h>
#include "dibrows.h"
#include "filterstart.h"
#include "palette.h"

namespace {

// The GDI objects of one mask drawing, released in reverse order however far the set-up came.
struct MASKDRAWING {
  // The window whose context was fetched, kept so that ReleaseDC is given the same handle.
  HWND window = nullptr;
  HDC screen = nullptr, memory = nullptr;
  HBITMAP section = nullptr;
  HGDIOBJ oldBitmap = nullptr, oldPen = nullptr, oldBrush = nullptr;
  // The old pen, brush and bitmap are selected back before DeleteDC, so the section is no longer
  // selected when it is deleted; each release is guarded, so an early return from DrawMask frees
  // only what it got.
  ~MASKDRAWING()
  {
    if (memory) {
      if (oldBrush) SelectObject(memory, oldBrush);
      if (oldPen) SelectObject(memory, oldPen);
      if (oldBitmap) SelectObject(memory, oldBitmap);
      DeleteDC(memory);
    }
    if (section) DeleteObject(section);
    if (screen) ReleaseDC(window, screen);
  }
};

// The caller selects NULL_PEN, so only the brush fills and there is no outline; the brush is
// deselected before it is deleted. When no brush can be made, that ellipse is skipped.
void FillEllipse(HDC dc, const RECT &r, int shade)
{
  HBRUSH brush = CreateSolidBrush(RGB(shade, shade, shade));
  if (!brush) return;
  HGDIOBJ old = SelectObject(dc, brush);
  Ellipse(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, old);
  DeleteObject(brush);
}

// Draws the ellipses into the mask's pixels; false when a drawing object cannot be had.
bool DrawMask(BITMAPINFOHEADER *mask, int w, int h, FILTERPARAM *param)
{
  // Worked example: 400 x 300, offset 10, level 50 gives inset 30, reach 200 - 30 = 170 and ring
  // 85.
  const int inset = (w < h ? w : h) * param->VignetteOffsetLevel / 100;
  const int reach = (w > h ? w : h) / 2 - inset;
  int ring = param->VignetteLevel * reach / 100;
  // A ring of 0 would draw no ellipse at all and leave the whole image matte: keep one pixel of fade.
  if (ring < 1) ring = 1;
  // Shades fall from 255 towards 0 along a sine over at most 256 steps. The last is forced to 0,
  // so the innermost ellipse keeps the source; with a ring of 1 the only shade is that 0.
  const int count = ring > 256 ? 256 : ring;
  int shade[256];
  for (int k = 0; k < count; k++) shade[k] = (int)(255 - 255 * sin(90.0 / count * k * 0.017453277777777776));
  shade[count - 1] = 0;

  MASKDRAWING d;
  d.window = param->Window;
  d.screen = GetDC(param->Window);
  // Returning here leaves the destructor to release whatever was set up.
  if (!d.screen || !(d.memory = CreateCompatibleDC(d.screen))) return false;
  void *bits = nullptr;
  // The section is made from the mask's own header and colour table, so its rows have the mask's
  // layout and can be copied straight into it.
  d.section = CreateDIBSection(d.screen, (BITMAPINFO *)mask, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!d.section || !bits) return false;
  // GDI may batch calls; flushing makes the section's bits settled before they are drawn on or
  // read.
  GdiFlush();
  if (!(d.oldBitmap = SelectObject(d.memory, d.section))) return false;
  // Equal window and viewport extents in isotropic mode keep one logical unit per pixel.
  SetMapMode(d.memory, MM_ISOTROPIC);
  SetWindowExtEx(d.memory, w, h, nullptr);
  SetViewportExtEx(d.memory, w, h, nullptr);
  RECT rect = {0, 0, w, h};
  FillRect(d.memory, &rect, (HBRUSH)GetStockObject(WHITE_BRUSH));
  InflateRect(&rect, -inset, -inset);
  d.oldPen = SelectObject(d.memory, GetStockObject(NULL_PEN));
  // Narrow ring: one ellipse per pixel, each 1 smaller. Wide ring: 256 ellipses spaced ring / 256
  // apart; ring 512 gives insets 0, 2, ..., 510.
  if (ring <= 256) {
    for (int k = 0; k < count; k++) {
      FillEllipse(d.memory, rect, shade[k]);
      InflateRect(&rect, -1, -1);
    }
  } else {
    const double step = ring / 256.0;
    double off = 0;
    for (int k = 0; k < 256; k++) {
      RECT r = rect;
      InflateRect(&r, -(int)off, -(int)off);
      FillEllipse(d.memory, r, shade[k]);
      off += step;
    }
  }
  GdiFlush();
  // Same header on both sides, so RowBytes x h covers every row of the section.
  memcpy(DibPixels(mask), bits, RowBytes(mask) * (size_t)h);
  return true;
}

} // namespace

HDIB CreateVignetteMask(int width, int height, FILTERPARAM *param)
{
  BYTE palette[PALETTE_BYTES];
  GetDefaultPalette(palette, nullptr, PALETTE_GREY);
  HDIB mask = CreateDib(width, height, palette, 8);
  BITMAPINFOHEADER *bi = LockDib(mask);
  // A failed lock frees the new image, if one was made at all.
  if (!bi) {
    if (mask) GlobalFree(mask);
    return 0;
  }
  const bool drawn = DrawMask(bi, width, height, param);
  // Unlocked before any free, whichever way the drawing went.
  UnlockDib(mask);
  if (!drawn) {
    GlobalFree(mask);
    return 0;
  }
  return mask;
}

// Vignette blends grey levels as well as true colours.
static const bool kGreyToo = true;

HDIB FilterVignetteImage(HDIB source, FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  int step;
  HDIB copy, result = BeginFilterImage(source, param, kGreyToo, false, &bi, &out, &step, &copy);
  if (!result) return copy;
  const int w = bi->biWidth, h = bi->biHeight;
  HDIB mask = CreateVignetteMask(w, h, param);
  const BITMAPINFOHEADER *m = LockDib(mask);
  if (!m) {
    if (mask) GlobalFree(mask);
    return EndNewImage(source, result, false);
  }
  const COLORREF matte = param->MatteColour;
  // Stored blue, green, red, the byte order of 24-bit rows.
  const int stored[3] = {GetBValue(matte), GetGValue(matte), GetRValue(matte)}; // bytes in stored order
  for (LONG s = 0; s < h; s++) {
    const BYTE *in = StoredRow(bi, s), *level = StoredRow(m, s);
    BYTE *to = StoredRow(out, s);
    for (int x = 0; x < w; x++) {
      // A level of 0 keeps the source and 255 gives the matte; at 128 a source byte of 200 over a
      // matte of 0 gives 200 x 127 / 255 = 99.
      const int v = level[x];
      // A grey pixel blends with the matte's red byte.
      if (step == 1) to[x] = (BYTE)(GetRValue(matte) * v / 255 + in[x] * (255 - v) / 255);
      else
        for (int c = 0; c < 3; c++) to[3 * x + c] = (BYTE)(in[3 * x + c] * (255 - v) / 255 + stored[c] * v / 255);
    }
  }
  UnlockDib(mask);
  GlobalFree(mask);
  return EndNewImage(source, result, true);
}

void FilterVignetteImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run)
{
  if (!FilterBeginImages(w, h, bits, param, kGreyToo, run)) return;
  // Beside the result: the mask, and the DIB section GDI draws it in, freed before the mask.
  FilterMakeImage(run, w, h, 8);
  // Made in the order the filter holds them: the mask, then the section, which is freed first.
  FilterMakeImage(run, w, h, 8);
  FilterFreeImage(run, w, h, 8);
  FilterFreeImage(run, w, h, 8);
}
