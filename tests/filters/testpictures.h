// Pictures made for the filters' headless tests, and running a filter of the table on them with its factory
// parameters and some of its own.
#pragma once
#include <functional>
#include "filterfixtures.h"
#include "filterparams.h"

// A new 24-bit image whose pixel (x, y), rows from the top, has colour(x, y) (0x00BBGGRR).
inline HDIB ColourPicture(int width, int height, const std::function<COLORREF(int, int)> &colour)
{
  HDIB image = CreateDib(width, height, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, (int32_t)colour(x, y));
  UnlockDib(image);
  return image;
}

// A new 8-bit grey image whose pixel (x, y) has level(x, y).
inline HDIB GreyPicture(int width, int height, const std::function<int(int, int)> &level)
{
  BYTE palette[PALETTE_BYTES];
  GetDefaultPalette(palette, nullptr, PALETTE_GREY);
  HDIB image = CreateDib(width, height, palette, 8);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, level(x, y));
  UnlockDib(image);
  return image;
}

// A photograph-like picture: smooth gradients with a little deterministic grain, every channel different.
inline COLORREF GrainyColour(int x, int y)
{
  const unsigned g = (unsigned)(x * 2654435761u ^ y * 40503u) >> 27;
  return RGB((x * 5 + g) & 255, (y * 3 + 2 * g) & 255, (x * y / 7 + g) & 255);
}

// The record the dialog would hand the filter after "Restore defaults": factory values, the source's image
// type, a white matte; then set changes some fields.
inline FILTERPARAM FactoryRecordFor(HDIB source, const std::function<void(FILTERPARAM *)> &set = nullptr)
{
  FILTERPARAM p = RecordFor(source);
  RestoreFilterDefaults(&p);
  p.ImageType = GetImageType(source, nullptr);
  if (set) set(&p);
  return p;
}

// The function of a filter row by name.
inline HDIB RunFilter(const char *name, HDIB source, FILTERPARAM *param)
{
  const int row = FilterRow(name);
  if (row < 0 || !filtertype[row].Function) return 0;
  return filtertype[row].Function(source, param);
}
