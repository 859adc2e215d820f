// A 32-bit top-down drawing surface in a memory device context, for tests that check painted pixels.
#pragma once
#include <windows.h>
#include <string.h>

class Surface {
public:
  Surface(int width, int height, COLORREF ground = RGB(17, 17, 17)) : width_(width), height_(height)
  {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // The negative height makes the section top-down, so row y starts at bits_[y * width_], which
    // At and SameAs rely on.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, (void **)&bits_, nullptr, 0);
    // old_ keeps the device context's previous bitmap so the destructor can select it back before
    // deleting bitmap_.
    old_ = SelectObject(dc_, bitmap_);
    Fill(ground);
  }
  ~Surface()
  {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Surface(const Surface &) = delete;
  Surface &operator=(const Surface &) = delete;

  HDC dc() const { return dc_; }
  void Fill(COLORREF colour)
  {
    RECT all = {0, 0, width_, height_};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  // The colour of pixel (x, y) as 0x00BBGGRR.
  COLORREF At(int x, int y) const
  {
    // GDI may batch drawing calls; flushing first makes pending drawing reach the bits before they
    // are read.
    GdiFlush();
    DWORD v = bits_[y * width_ + x];
    // A 32-bit pixel holds blue in its low byte, while COLORREF holds red there, so the bytes are
    // swapped: v = 0x00010203 gives RGB(1, 2, 3), which is 0x00030201.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  // Whether every pixel of the rectangle is this colour.
  bool AllOf(const RECT &rect, COLORREF colour) const
  {
    // The rectangle is half-open: right and bottom are outside it.
    for (int y = rect.top; y < rect.bottom; y++)
      for (int x = rect.left; x < rect.right; x++)
        if (At(x, y) != colour) return false;
    return true;
  }
  bool SameAs(const Surface &other) const
  {
    GdiFlush();
    // The sizes are compared first, so memcmp runs only over two buffers of the same length, 4
    // bytes per pixel.
    return width_ == other.width_ && height_ == other.height_ &&
           memcmp(bits_, other.bits_, (size_t)width_ * height_ * 4) == 0;
  }

private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  DWORD *bits_ = nullptr;
};
