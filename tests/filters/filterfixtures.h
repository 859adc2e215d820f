// Small real images of every image type for the filters' headless tests, the image types a row of the
// filter table allows, and reading any image's colours back. Every filter family's test builds its table of
// cases on these.
#pragma once
#include <string.h>
#include <functional>
#include <string>
#include <vector>
#include "dibtest.h"
#include "filterparam.h"
#include "filtertable.h"
#include "palette.h"

// One fixture: an image of an image type, at a depth of that type (paletted images come as 8 and 4 bits).
struct FIXTURE {
  const char *Name;
  int ImageType;
  int Bits;
};
const FIXTURE fixtures[] = {{"true colour", IMAGE_TRUECOLOUR, 24},
                            {"grey", IMAGE_GREY, 8},
                            {"paletted 8-bit", IMAGE_PALETTED, 8},
                            {"paletted 4-bit", IMAGE_PALETTED, 4},
                            {"mono", IMAGE_MONO, 1}};

// The fixtures of the image types a row allows.
inline std::vector<FIXTURE> FixturesOfRow(int row)
{
  std::vector<FIXTURE> allowed;
  for (const FIXTURE &f : fixtures)
    if (filtertype[row].Flags & (1u << f.ImageType)) allowed.push_back(f);
  return allowed;
}

// The row of the filter table with that name (-1 when there is none).
inline int FilterRow(const char *name)
{
  for (int row = 0; row < FILTER_COUNT; row++)
    if (std::string(filtertype[row].Name) == name) return row;
  return -1;
}

// A 29 x 9 image of the fixture (rows of an odd width: every depth has row padding, and rows of more bytes
// than a filter's blocks of several pixels, with a rest after the last block). Pixel i, counted from the top
// left, is index i of the colour table (i & 15 at 4 bits, a stripe pattern at 1 bit), or in true colour
// red i, green 255 - i and blue 7 i (each modulo 256): every channel takes all 256 values. The 8 and 4-bit
// colour tables are MakeTestPalette's, the grey one the grey ramp, the mono one two colours of their own.
inline HDIB MakeFixture(const FIXTURE &f, int width = 29, int height = 9)
{
  BYTE palette[PALETTE_BYTES] = {};
  if (f.ImageType == IMAGE_GREY) GetDefaultPalette(palette, nullptr, PALETTE_GREY);
  else if (f.ImageType == IMAGE_MONO) {
    const BYTE two[6] = {10, 20, 30, 200, 100, 50};
    memcpy(palette, two, sizeof two);
  } else MakeTestPalette(palette);
  HDIB image = CreateDib(width, height, f.Bits <= 8 ? palette : nullptr, f.Bits);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      const int i = y * width + x;
      int32_t value = i & 255;
      if (f.Bits == 24) value = RGB(i & 255, (255 - i) & 255, (7 * i) & 255);
      else if (f.Bits == 4) value = i & 15;
      else if (f.Bits == 1) value = ((x + y / 2) % 3) == 0;
      PutDibPixel(bi, x, y, value);
    }
  UnlockDib(image);
  return image;
}

// The record a filter gets for a source: zero-filled, the source's own image type.
inline FILTERPARAM RecordFor(HDIB source)
{
  FILTERPARAM p;
  memset(&p, 0, sizeof p);
  p.ImageType = GetImageType(source, nullptr);
  return p;
}

// The colour 0x00BBGGRR of pixel (x, y) of any image (through its colour table up to 8 bits).
inline COLORREF ColourOf(const LockedDib &image, int x, int y)
{
  const int32_t v = image.pixel(x, y);
  if (image->biBitCount > 8) return (COLORREF)v;
  const RGBQUAD &q = DibColourTable(image.get())[v];
  return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// "" when the images have the same size, depth and colour table, else the first difference.
inline std::string SameHeaderAndTable(const LockedDib &a, const LockedDib &b)
{
  if (!a || !b) return "missing image";
  if (a->biWidth != b->biWidth || a->biHeight != b->biHeight || a->biBitCount != b->biBitCount)
    return "size or depth differs";
  BYTE pa[PALETTE_BYTES], pb[PALETTE_BYTES];
  GetDibPalette(a.get(), pa);
  GetDibPalette(b.get(), pb);
  return memcmp(pa, pb, sizeof pa) ? "colour tables differ" : "";
}

// "" when the images have the same size, depth, colour table and pixels, else the first difference.
inline std::string SameImage(const LockedDib &a, const LockedDib &b)
{
  const std::string header = SameHeaderAndTable(a, b);
  if (!header.empty()) return header;
  for (int y = 0; y < a->biHeight; y++)
    for (int x = 0; x < a->biWidth; x++)
      if (a.pixel(x, y) != b.pixel(x, y)) return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " differs";
  return "";
}

// The new value of a channel value; channel 0 red, 1 green, 2 blue.
typedef int (*CHANNELMAP)(int channel, int value);

// "" when the result is the source with every channel mapped (a paletted or mono image through its colour
// table alone), else the first difference.
inline std::string Mapped(const LockedDib &source, const LockedDib &result, CHANNELMAP expect)
{
  if (!result) return "no result";
  if (result->biWidth != source->biWidth || result->biHeight != source->biHeight ||
      result->biBitCount != source->biBitCount)
    return "size or depth differs";
  const int type = GetImageType(source.handle(), nullptr);
  const bool paletted = type == IMAGE_PALETTED || type == IMAGE_MONO;
  for (int y = 0; y < source->biHeight; y++)
    for (int x = 0; x < source->biWidth; x++) {
      const std::string at = "pixel " + std::to_string(x) + ", " + std::to_string(y);
      if (paletted && result.pixel(x, y) != source.pixel(x, y)) return at + ": its index changed";
      const COLORREF s = ColourOf(source, x, y), r = ColourOf(result, x, y);
      const COLORREF want = RGB(expect(0, GetRValue(s)), expect(1, GetGValue(s)), expect(2, GetBValue(s)));
      if (r != want) return at + ": " + std::to_string(r) + " instead of " + std::to_string(want);
    }
  return "";
}


// Runs a filter of the table on a fixture of every image type its row allows, with its parameters set by
// set, and expects each result to be the fixture mapped channel by channel (Mapped), of the fixture's own
// image type.
inline void ExpectMappedOnEveryTypeOfItsRow(const char *filter, const std::function<void(FILTERPARAM *)> &set,
                                            CHANNELMAP expect, const std::string &label)
{
  const int row = FilterRow(filter);
  ASSERT_GE(row, 0) << filter;
  ASSERT_TRUE(filtertype[row].Function) << filter << " is bound in its row";
  for (const FIXTURE &f : FixturesOfRow(row)) {
    LockedDib source(MakeFixture(f));
    FILTERPARAM p = RecordFor(source.handle());
    set(&p);
    LockedDib result(filtertype[row].Function(source.handle(), &p));
    EXPECT_EQ(Mapped(source, result, expect), "") << label << " on " << f.Name;
    if (result) {
      EXPECT_EQ(GetImageType(result.handle(), nullptr), f.ImageType) << label << " on " << f.Name;
    }
  }
}
