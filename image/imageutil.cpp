// Copies, crops, canvases and masks. Pixels travel as colour values of the source's depth, so paletted
// images keep their indices; rows are copied whole where the depth allows it.
#include "imageutil.h"
#include "dibrows.h"
#include <string.h>

HGLOBAL DuplicateObject(HGLOBAL handle)
{
  if (!handle) return 0;
  SIZE_T size = GlobalSize(handle);
  if (size == 0) return 0;
  const void *from = GlobalLock(handle);
  if (!from) return 0;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  void *to = copy ? GlobalLock(copy) : nullptr;
  if (to) {
    memcpy(to, from, size);
    GlobalUnlock(copy);
  } else if (copy) {
    GlobalFree(copy);
    copy = 0;
  }
  GlobalUnlock(handle);
  return copy;
}

// Copies every pixel (x, y) of src to (x + dx, y + dy) of dst where that lies inside dst; rows from the top.
// Both images have the same depth.
static void CopyPixelBlock(BITMAPINFOHEADER *dst, const BITMAPINFOHEADER *src, int64_t dx, int64_t dy)
{
  int64_t x0 = dx < 0 ? -dx : 0, x1 = src->biWidth;
  int64_t y0 = dy < 0 ? -dy : 0, y1 = src->biHeight;
  if (x1 > dst->biWidth - dx) x1 = dst->biWidth - dx;
  if (y1 > dst->biHeight - dy) y1 = dst->biHeight - dy;
  if (x0 >= x1 || y0 >= y1) return;
  unsigned depth = src->biBitCount;
  for (int64_t y = y0; y < y1; y++) {
    const BYTE *from = StoredRow(src, (LONG)(src->biHeight - 1 - y));
    BYTE *to = StoredRow(dst, (LONG)(dst->biHeight - 1 - (y + dy)));
    if (depth >= 8) {
      size_t bytes = depth / 8;
      memcpy(to + (size_t)(x0 + dx) * bytes, from + (size_t)x0 * bytes, (size_t)(x1 - x0) * bytes);
    } else {
      for (int64_t x = x0; x < x1; x++)
        PutRowIndex(to, depth, (LONG)(x + dx), GetRowValue(from, depth, (LONG)x));
    }
  }
}

HDIB CropImage(HDIB image, const RECT *rectangle)
{
  if (!rectangle) return 0;
  int64_t left = rectangle->left, right = rectangle->right, top = rectangle->top, bottom = rectangle->bottom;
  if (right < left) { int64_t t = left; left = right; right = t; }
  if (bottom < top) { int64_t t = top; top = bottom; bottom = t; }
  if (right - left > 0x7FFFFFFF || bottom - top > 0x7FFFFFFF) return 0;
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginNewImage(image, (int)(right - left), (int)(bottom - top), nullptr, 0, &bi, &out);
  if (!result) return 0;
  CopyPixelBlock(out, bi, -left, -top);
  return EndNewImage(image, result, true);
}

HDIB MattImage(HDIB image, int width, int height, int xoffset, int yoffset, int32_t colour)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginNewImage(image, width, height, nullptr, 0, &bi, &out);
  if (!result) return 0;
  if (colour != NOPIXEL && width > 0 && height > 0) {
    // Fill one row, then repeat it.
    BYTE *first = StoredRow(out, 0);
    for (LONG x = 0; x < width; x++) PutRowValue(first, out->biBitCount, x, (uint32_t)colour);
    for (LONG s = 1; s < height; s++) memcpy(StoredRow(out, s), first, RowBytes(out));
  }
  CopyPixelBlock(out, bi, xoffset, yoffset);
  return EndNewImage(image, result, true);
}

HDIB MaskBitmap(HDIB image, HDIB mask, int32_t colour)
{
  BITMAPINFOHEADER *mi = LockSoundDib(mask);
  if (!mi) return 0;
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
  if (!result) {
    UnlockDib(mask);
    return 0;
  }
  // Start from a copy of the image, then put colour (or the zero fill) where the mask reads 0.
  memcpy(DibPixels(out), DibPixels(bi), RowBytes(bi) * (size_t)bi->biHeight);
  uint32_t fill = colour == NOPIXEL ? 0 : (uint32_t)colour;
  LONG width = bi->biWidth, height = bi->biHeight;
  for (LONG y = 0; y < height; y++) {
    BYTE *row = StoredRow(out, height - 1 - y);
    for (LONG x = 0; x < width; x++)
      if (GetDibPixel(mi, x, y) == 0) PutRowValue(row, out->biBitCount, x, fill);
  }
  UnlockDib(mask);
  return EndNewImage(image, result, true);
}
