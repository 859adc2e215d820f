// Jigsaw: the relief pattern, scaled and tiled, lightens or darkens every channel.
#include "jigsaw.h"
#include "dibrows.h"
#include "filterres.h"
#include "filterstart.h"
#include "filtersize.h"
#include "imageutil.h"
#include "resize.h"
#include "rowwalk.h"

namespace {

// The record that scales the pattern: the caller's, with the Resize fields of per-axis percent scaling.
FILTERPARAM PatternScaling(const FILTERPARAM *param)
{
  FILTERPARAM scaling = *param;
  scaling.ResizeWidth = scaling.ResizeDepth = param->JigsawSize;
  scaling.ResizeInterpolate = scaling.ResizeConstant = 1;
  scaling.ResizeFilter = 0;
  return scaling;
}

} // namespace

HDIB LoadJigsawPattern()
{
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(IDB_JIGSAW), (LPCSTR)RT_BITMAP);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const BITMAPINFOHEADER *bi = loaded ? (const BITMAPINFOHEADER *)LockResource(loaded) : nullptr;
  const DWORD size = found ? SizeofResource(module, found) : 0;
  // A resource is part of the program, but it is read as carefully as any image: an 8-bit DIB with its full
  // colour table and every row it claims.
  if (!bi || size < sizeof *bi || bi->biSize != sizeof *bi || bi->biBitCount != 8 || bi->biWidth < 1 ||
      bi->biHeight < 1 || bi->biCompression != BI_RGB || (bi->biClrUsed != 0 && bi->biClrUsed != 256) ||
      !DibBlockSize(bi->biWidth, bi->biHeight, 8) || DibBlockSize(bi->biWidth, bi->biHeight, 8) > size)
    return 0;
  BYTE palette[PALETTE_BYTES];
  GetDibPalette(bi, palette);
  HDIB pattern = CreateDib(bi->biWidth, bi->biHeight, palette, 8);
  BITMAPINFOHEADER *out = pattern ? LockDib(pattern) : nullptr;
  if (!out) {
    if (pattern) GlobalFree(pattern);
    return 0;
  }
  for (int y = 0; y < bi->biHeight; y++)
    for (int x = 0; x < bi->biWidth; x++) PutDibPixel(out, x, y, GetDibPixel(bi, x, y));
  UnlockDib(pattern);
  return pattern;
}

void FilterJigsawImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run)
{
  int pw, ph;
  HDIB pattern = LoadJigsawPattern();
  const bool read = pattern && GetBitmapDimensions(pattern, &pw, &ph, nullptr, nullptr);
  if (pattern) GlobalFree(pattern);
  if (!read) {
    if (!run->Refusal) run->Refusal = FILTERSIZE_EMPTY;
    return;
  }
  // The pattern's copy and its scaling, then the result beside them.
  FilterMakeImage(run, pw, ph, 8);
  const FILTERPARAM scaling = PatternScaling(param);
  FilterResizeImagesOfSize(pw, ph, 8, &scaling, run);
  FilterMakeImage(run, w, h, bits);
}

int FilterJigsawRefusal(HDIB, const FILTERPARAM *param)
{
  HDIB pattern = LoadJigsawPattern();
  if (!pattern) return FILTERSIZE_EMPTY;
  const FILTERPARAM scaling = PatternScaling(param);
  const int refusal = FilterResizeRefusal(pattern, &scaling);
  GlobalFree(pattern);
  return refusal;
}

HDIB FilterJigsawWith(HDIB source, FILTERPARAM *param, HDIB pattern)
{
  FILTERPARAM scaling = PatternScaling(param);
  HDIB scaled = FilterResizeImage(pattern, &scaling);
  BITMAPINFOHEADER *pi = scaled ? LockSoundDib(scaled) : nullptr, *bi, *out;
  int step;
  HDIB copy = 0, result = pi ? BeginFilterImage(source, param, false, false, &bi, &out, &step, &copy) : 0;
  if (result) {
    // The change of a channel for each pattern level.
    int offset[256];
    for (int level = 0; level < 256; level++) offset[level] = (level - 127) * param->JigsawDepth / 100;
    const int pw = pi->biWidth, ph = pi->biHeight;
    for (int y = 0; y < bi->biHeight; y++) {
      const BYTE *from = PictureRow(bi, y), *levels = PictureRow(pi, y % ph);
      BYTE *to = PictureRow(out, y);
      for (int x = 0, px = 0; x < bi->biWidth; x++, px = px + 1 < pw ? px + 1 : 0) {
        // The pattern's pixel value: a level for an 8-bit pattern, the low byte of a deeper one.
        const int change = offset[GetRowValue(levels, pi->biBitCount, px) & 0xFF];
        for (int c = 0; c < 3; c++) to[3 * x + c] = (BYTE)Clamp255(from[3 * x + c] + change);
      }
    }
    result = EndNewImage(source, result, true);
  }
  if (pi) UnlockDib(scaled);
  if (scaled) GlobalFree(scaled);
  return result ? result : copy;
}

HDIB FilterJigsaw(HDIB source, FILTERPARAM *param)
{
  if (FilterJigsawRefusal(source, param)) return 0;
  HDIB pattern = LoadJigsawPattern();
  if (!pattern) return 0;
  HDIB result = FilterJigsawWith(source, param, pattern);
  GlobalFree(pattern);
  return result;
}
