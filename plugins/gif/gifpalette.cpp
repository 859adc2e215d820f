// Reducing a 24-bit image to at most 256 colours for a GIF file.
#include <stdlib.h>
#include <string.h>
#include "giffile.h"
#include "rowwalk.h"

using namespace plugin;

namespace {

// Must stay a power of two that matches the 10 bits the hash keeps. At most 256 of the 1024 slots
// ever fill, so a probe always reaches an empty slot.
const unsigned SLOTS = 1024;  // open-addressed colour slots, four times the colours a GIF holds

// Indexes the image by its own colours; false when it has more than 256.
bool ExactPalette(const BITMAPINFOHEADER *bi, INDEXEDIMAGE *image)
{
  uint32_t key[SLOTS];
  BYTE index[SLOTS];
  memset(key, 0xFF, sizeof key);  // no 24-bit colour reads as 0xFFFFFFFF
  image->colours = 0;
  BYTE *out = image->pixels;
  for (uint32_t y = 0; y < image->height; y++) {
    const BYTE *p = PictureRow(bi, y);
    for (uint32_t x = 0; x < image->width; x++, p += 3) {
      // Blue goes in the low byte, with green and red above it: bytes 0x10, 0x20, 0x30 give
      // 0x302010, so a key never exceeds 24 bits.
      uint32_t colour = p[0] | (p[1] << 8) | (p[2] << 16);
      // The top 10 bits of the 32-bit product give a starting slot in 0..1023. A collision moves
      // on to the next slot, wrapping at the end.
      unsigned slot = (colour * 2654435761u) >> 22;
      while (key[slot] != colour && key[slot] != 0xFFFFFFFF) slot = (slot + 1) & (SLOTS - 1);
      if (key[slot] == 0xFFFFFFFF) {
        // A 257th distinct colour ends the exact attempt. Pixels and table entries already written
        // are overwritten by the codec path.
        if (image->colours == 256) return false;
        key[slot] = colour;
        // The count is below 256 here, so the index fits a byte.
        index[slot] = (BYTE)image->colours;
        image->table[image->colours++] = 0xFF000000 | (p[2] << 16) | (p[1] << 8) | p[0];
      }
      *out++ = index[slot];
    }
  }
  return true;
}

// Lets the codecs choose 256 colours and map every pixel to the nearest of them.
bool CodecPalette(WICSESSION *session, const BITMAPINFOHEADER *bi, INDEXEDIMAGE *image)
{
  IWICBitmap *bitmap = nullptr;
  IWICBitmapLock *lock = nullptr;
  IWICPalette *palette = nullptr;
  IWICFormatConverter *converter = nullptr;
  HRESULT hr = session->factory->CreateBitmap(image->width, image->height, GUID_WICPixelFormat24bppBGR,
                                              WICBitmapCacheOnLoad, &bitmap);
  WICRect all = {0, 0, (INT)image->width, (INT)image->height};
  if (SUCCEEDED(hr)) hr = bitmap->Lock(&all, WICBitmapLockWrite, &lock);
  UINT stride = 0, size = 0;
  BYTE *data = nullptr;
  if (SUCCEEDED(hr)) hr = lock->GetStride(&stride);
  if (SUCCEEDED(hr)) hr = lock->GetDataPointer(&size, &data);
  if (SUCCEEDED(hr)) {
    for (uint32_t y = 0; y < image->height; y++)
      memcpy(data + (size_t)stride * y, PictureRow(bi, y), (size_t)image->width * 3);
  }
  // The lock is released before the bitmap becomes input to the palette and the converter.
  SafeRelease(lock);
  if (SUCCEEDED(hr)) hr = session->factory->CreatePalette(&palette);
  // Asks for at most 256 colours, with no entry kept for transparency.
  if (SUCCEEDED(hr)) hr = palette->InitializeFromBitmap(bitmap, 256, FALSE);
  if (SUCCEEDED(hr)) hr = session->factory->CreateFormatConverter(&converter);
  if (SUCCEEDED(hr))
    hr = converter->Initialize(bitmap, GUID_WICPixelFormat8bppIndexed, WICBitmapDitherTypeNone, palette, 0,
                               WICBitmapPaletteTypeCustom);
  // One byte per index, so the stride equals the width.
  if (SUCCEEDED(hr) && !CopySourceRows(converter, image->width, image->height, image->pixels, image->width))
    hr = E_FAIL;
  UINT count = 0;
  // The palette may hold fewer than 256 colours; the count reports how many.
  if (SUCCEEDED(hr)) hr = palette->GetColors(256, image->table, &count);
  image->colours = count;
  SafeRelease(converter);
  SafeRelease(palette);
  SafeRelease(bitmap);
  return SUCCEEDED(hr) && count >= 1;
}

} // namespace

bool ReduceToPalette(WICSESSION *session, const BITMAPINFOHEADER *bi, INDEXEDIMAGE *image)
{
  if (ExactPalette(bi, image)) return true;
  if (CodecPalette(session, bi, image)) return true;
  // Any failure of the codec path is reported as lack of memory.
  error = ERR_MEMORY;
  return false;
}
