// Big Screen and the DIB section it draws its dot with.
#include "bigscreen.h"
#include "dibrows.h"
#include "imageutil.h"
#include "resize.h"
#include "rowwalk.h"
#include <string.h>

// Each step runs only when the one before it succeeded. Any failure tears down what exists through
// DestroyDibSection and returns 0. The GDI section is made from the DIB's own header, so both
// share one size and row layout.
int CreateDibSection(HWND, int width, int height, DIB_SECTION *section)
{
  memset(section, 0, sizeof *section);
  section->ScreenDC = GetDC(nullptr);
  section->MemoryDC = section->ScreenDC ? CreateCompatibleDC(section->ScreenDC) : nullptr;
  section->Dib = section->MemoryDC ? CreateDib(width, height, nullptr, 24) : 0;
  section->Header = LockDib(section->Dib);
  if (section->Header)
    section->Bitmap = CreateDIBSection(section->MemoryDC, (BITMAPINFO *)section->Header, DIB_RGB_COLORS,
                                       &section->Bits, nullptr, 0);
  GdiFlush();
  if (!section->Bitmap || !section->Bits) {
    DestroyDibSection(section, 0);
    return 0;
  }
  // Equal window and viewport extents under MM_ISOTROPIC keep one logical unit per pixel.
  SetMapMode(section->MemoryDC, MM_ISOTROPIC);
  // The previous object is kept so that it can be selected back before the section's bitmap is
  // deleted.
  section->OldObject = SelectObject(section->MemoryDC, section->Bitmap);
  SetWindowExtEx(section->MemoryDC, width, height, nullptr);
  SetViewportExtEx(section->MemoryDC, width, height, nullptr);
  return 1;
}

// Bytes of the section's pixels, the same as the DIB's.
static size_t SectionBytes(const DIB_SECTION *section)
{
  return RowBytes(section->Header) * (size_t)section->Header->biHeight;
}

int UpdateDibSection(DIB_SECTION *section, int flags)
{
  // Returns 1 even when there is nothing to copy. With both flags, the section goes to the DIB
  // first, so the second copy changes nothing.
  if (!section->Header || !section->Bits) return 1;
  if (flags & DIBSECTION_TODIB) {
    GdiFlush();
    memcpy(DibPixels(section->Header), section->Bits, SectionBytes(section));
  }
  if (flags & DIBSECTION_TOSECTION) memcpy(section->Bits, DibPixels(section->Header), SectionBytes(section));
  return 1;
}

int DestroyDibSection(DIB_SECTION *section, int flags)
{
  // Pending drawing is flushed into the DIB first, so a DIB kept with DIBSECTION_KEEPDIB holds
  // everything drawn. The zeroing at the end leaves nothing for a second call to free.
  GdiFlush();
  if (section->Bitmap && section->Bits && section->Header)
    memcpy(DibPixels(section->Header), section->Bits, SectionBytes(section));
  if (section->MemoryDC && section->OldObject) SelectObject(section->MemoryDC, section->OldObject);
  if (section->Bitmap) DeleteObject(section->Bitmap);
  if (section->MemoryDC) DeleteDC(section->MemoryDC);
  if (section->ScreenDC) ReleaseDC(nullptr, section->ScreenDC);
  if (section->Header) UnlockDib(section->Dib);
  if (section->Dib && !(flags & DIBSECTION_KEEPDIB)) GlobalFree(section->Dib);
  memset(section, 0, sizeof *section);
  return 1;
}

HDIB MakeBigScreenDot(int s, const FILTERPARAM *param)
{
  if (s < 1) return 0;
  DIB_SECTION section;
  if (!CreateDibSection(nullptr, 2 * s, 2 * s, &section)) return 0;
  HDC dc = section.MemoryDC;
  PatBlt(dc, 0, 0, 2 * s, 2 * s, BLACKNESS);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  // The outermost circle starts q outside the square, and each next circle is one pixel smaller on
  // every side. For s = 4, they span -2 to 10, -1 to 9, 0 to 8 and 1 to 7 at levels 63, 127, 191
  // and 255.
  const int q = 2 * s / 4;
  for (int j = 0; j < s; j++) {
    const int level = (int)((double)(j + 1) / s * 255);
    HBRUSH brush = CreateSolidBrush(RGB(level, level, level));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Ellipse(dc, j - q, j - q, 2 * s + q - j, 2 * s + q - j);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }
  SelectObject(dc, oldPen);
  // The drawing must reach the DIB before the DIB is duplicated.
  UpdateDibSection(&section, DIBSECTION_TODIB);
  HDIB dot = DuplicateObject(section.Dib);
  DestroyDibSection(&section, 0);
  if (!dot) return 0;
  FILTERPARAM half = FilterHalvingRecord(param);
  HDIB reduced = FilterResizeImage(dot, &half);
  GlobalFree(dot);
  return reduced;
}

HDIB FilterBigScreen(HDIB source, FILTERPARAM *param)
{
  const int s = param->BigscreenSize;
  int width, height;
  if (s < 1 || !GetBitmapDimensions(source, &width, &height, nullptr, nullptr)) return 0;
  HDIB dot = MakeBigScreenDot(s, param);
  BITMAPINFOHEADER *di = dot ? LockSoundDib(dot) : nullptr;
  if (!di) {
    if (dot) GlobalFree(dot);
    return 0;
  }
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, &bi, &out);
  if (result) {
    const PICTURE from = PictureOf(bi), to = PictureOf(out), levels = PictureOf(di);
    const uint32_t matte = param->MatteColour;
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++) PutPicturePixel(to, x, y, (int32_t)matte);
    // Cells are shifted by half the leftover. For width 7 and s = 4, lx = 1 and cells start at -1,
    // 3 and 7; the last cell lies wholly outside, so its count is 0 and it is skipped.
    const int lx = width % s / 2, ly = height % s / 2;
    for (int64_t top = -ly; top < height + ly; top += s)
      for (int64_t left = -lx; left < width + lx; left += s) {
        uint64_t sum[3] = {0, 0, 0}, count = 0;
        for (int64_t y = top < 0 ? 0 : top; y < top + s && y < height; y++)
          for (int64_t x = left < 0 ? 0 : left; x < left + s && x < width; x++, count++) {
            const uint32_t v = (uint32_t)GetPicturePixel(from, (int)x, (int)y);
            for (int c = 0; c < 3; c++) sum[c] += (v >> (8 * c)) & 0xFF;
          }
        if (!count) continue;
        for (int j = 0; j < s; j++)
          for (int i = 0; i < s; i++) {
            const uint32_t o = (uint32_t)GetPicturePixel(levels, i, j) & 0xFF;
            int32_t value = 0;
            for (int c = 0; c < 3; c++) {
              const uint32_t m = (matte >> (8 * c)) & 0xFF, a = (uint32_t)(sum[c] / count);
              // The dot's level blends the matte with the cell mean: o = 255 gives the mean, o = 0
              // the matte, and o = 128 over a black matte turns a mean of 200 into 100.
              value |= (int32_t)((255 - o) * m / 255 + a * o / 255) << (8 * c);
            }
            PutPicturePixel(to, (int)(left + i), (int)(top + j), value);
          }
      }
  }
  UnlockDib(dot);
  GlobalFree(dot);
  return result ? EndNewImage(source, result, true) : 0;
}

void FilterBigScreenImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run)
{
  const int s = param->BigscreenSize;
  // A size below 1 records nothing, just as FilterBigScreen then makes nothing.
  if (s < 1) return;
  // The dot: drawn into a DIB section beside its DIB, copied out of them, then reduced.
  const int64_t drawn = 2 * (int64_t)s;
  FilterMakeImage(run, drawn, drawn, 24);
  FilterMakeImage(run, drawn, drawn, 24);
  FilterMakeImage(run, drawn, drawn, 24);
  FilterFreeImage(run, drawn, drawn, 24);
  FilterFreeImage(run, drawn, drawn, 24);
  // Once the run has refused, nothing later is recorded.
  if (run->Refusal) return;
  const FILTERPARAM half = FilterHalvingRecord(param);
  int64_t dotWidth, dotHeight;
  // The reduced dot's size comes back here for its free at the end, which follows the result just
  // as it does in FilterBigScreen.
  FilterResizeImagesOfSize((int)drawn, (int)drawn, 24, &half, run, &dotWidth, &dotHeight);
  FilterFreeImage(run, drawn, drawn, 24);
  // The result beside the dot.
  FilterMakeImage(run, w, h, bits);
  FilterFreeImage(run, dotWidth, dotHeight, 24);
}
