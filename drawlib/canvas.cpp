// The canvas of the rendering commands and its conversion into a packed DIB.
#include "canvas.h"

ARGB ColourToArgb(COLORREF colour, BYTE alpha)
{
  return ((ARGB)alpha << 24) | ((ARGB)GetRValue(colour) << 16) | ((ARGB)GetGValue(colour) << 8) |
         (ARGB)GetBValue(colour);
}

bool IsCanvasSize(int64_t width, int64_t height)
{
  if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return false;
  // GDI+ hands the bitmap over as a 32-bit GDI bitmap: that is the largest buffer on the way.
  return DibBlockSize(width, height, 32) != 0;
}

bool OpenCanvas(CANVAS *canvas, int width, int height)
{
  canvas->Bitmap = nullptr;
  canvas->Graphics = nullptr;
  if (!IsGdiplusRunning() || !IsCanvasSize(width, height)) return false;
  if (GdipCreateBitmapFromScan0(width, height, 0, PixelFormat24bppRGB, nullptr, &canvas->Bitmap) != Ok) {
    canvas->Bitmap = nullptr;
    return false;
  }
  if (GdipGetImageGraphicsContext(canvas->Bitmap, &canvas->Graphics) != Ok) {
    canvas->Graphics = nullptr;
    DiscardCanvas(canvas);
    return false;
  }
  GdipGraphicsClear(canvas->Graphics, 0xFF000000);
  return true;
}

void DiscardCanvas(CANVAS *canvas)
{
  if (canvas->Graphics) GdipDeleteGraphics(canvas->Graphics);
  if (canvas->Bitmap) GdipDisposeImage(canvas->Bitmap);
  canvas->Graphics = nullptr;
  canvas->Bitmap = nullptr;
}

// Reads a GDI bitmap into a new 24-bit packed DIB through the screen's device context.
static HDIB CopyBitmapToDib(HBITMAP bitmap)
{
  BITMAP desc;
  if (!GetObject(bitmap, sizeof desc, &desc) || desc.bmWidth <= 0 || desc.bmHeight <= 0) return 0;
  BITMAPINFOHEADER header;
  FillDibHeader(&header, desc.bmWidth, desc.bmHeight, 24, nullptr, false);
  DWORD rows = DibStride(desc.bmWidth, 24) * (DWORD)desc.bmHeight;

  HDIB image = 0;
  HDC dc = GetDC(nullptr);
  HPALETTE oldPalette = SelectPalette(dc, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
  RealizePalette(dc);
  if (GetDIBits(dc, bitmap, 0, desc.bmHeight, nullptr, (BITMAPINFO *)&header, DIB_RGB_COLORS)) {
    DWORD reported = header.biSizeImage ? header.biSizeImage : rows;
    // Room for every row whatever the size reported, so that the fetch cannot run past the block.
    DWORD room = reported > rows ? reported : rows;
    if (room <= 0x7FFFFFFFu - sizeof header) image = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof header + room);
    BITMAPINFOHEADER *bi = LockDib(image);
    if (bi) {
      *bi = header;
      bool done = GetDIBits(dc, bitmap, 0, desc.bmHeight, DibPixels(bi), (BITMAPINFO *)bi, DIB_RGB_COLORS) ==
                  desc.bmHeight;
      *bi = header;
      bi->biSizeImage = reported;
      UnlockDib(image);
      if (!done) {
        GlobalFree(image);
        image = 0;
      }
    } else if (image) {
      GlobalFree(image);
      image = 0;
    }
  }
  if (oldPalette) SelectPalette(dc, oldPalette, FALSE);
  ReleaseDC(nullptr, dc);
  return image;
}

HDIB CloseCanvas(CANVAS *canvas)
{
  GdipFlush(canvas->Graphics, FlushIntentionFlush);
  GdipDeleteGraphics(canvas->Graphics);
  canvas->Graphics = nullptr;
  HBITMAP bitmap = nullptr;
  Status status = GdipCreateHBITMAPFromBitmap(canvas->Bitmap, &bitmap, 0xFF000000);
  DiscardCanvas(canvas);
  if (status != Ok || !bitmap) {
    if (bitmap) DeleteObject(bitmap);
    return 0;
  }
  HDIB image = CopyBitmapToDib(bitmap);
  DeleteObject(bitmap);
  return image;
}
