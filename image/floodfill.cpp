// Scan-line seed fill with an explicit segment stack, and the colour tests it is built on.
#include "floodfill.h"
#include "imagesettings.h"
#include "rowwalk.h"
#include <stdlib.h>

// The colour test of one fill: an old colour and the tolerances of an image type.
struct MATCHER {
  int type;
  int32_t colour;
  int grey;  // (red + green + blue tolerance) / 3
  int red, green, blue;
};

static MATCHER MakeMatcher(const FILLDOCUMENT *document, int32_t colour, int imageType)
{
  MATCHER m;
  m.type = imageType;
  m.colour = colour;
  m.red = document->RedTolerance;
  m.green = document->GreenTolerance;
  m.blue = document->BlueTolerance;
  m.grey = (int)(((int64_t)m.red + m.green + m.blue) / 3);
  return m;
}

static inline bool Matches(const MATCHER &m, int32_t value)
{
  if (value == NOPIXEL || m.colour == NOPIXEL) return false;
  switch (m.type) {
  case IMAGE_GREY: {
    int64_t d = (int64_t)value - m.colour;
    return (d < 0 ? -d : d) < m.grey;
  }
  case IMAGE_PALETTED:
    return (value & 0xFF) == (m.colour & 0xFF);
  case IMAGE_MONO:
    return (value & 1) == (m.colour & 1);
  default: {
    int dr = (value & 0xFF) - (m.colour & 0xFF);
    int dg = ((value >> 8) & 0xFF) - ((m.colour >> 8) & 0xFF);
    int db = ((value >> 16) & 0xFF) - ((m.colour >> 16) & 0xFF);
    return abs(dr) < m.red && abs(dg) < m.green && abs(db) < m.blue;
  }
  }
}

int MatchPixel(const BITMAPINFOHEADER *, const FILLDOCUMENT *document, int32_t value, int32_t colour,
               int imageType)
{
  if (!document) return 0;
  MATCHER m = MakeMatcher(document, colour, imageType);
  return Matches(m, value) ? 1 : 0;
}

int32_t NotColour(const FILLDOCUMENT *document, int32_t colour)
{
  switch (document->ImageType) {
  case IMAGE_GREY: return colour ^ 0xFF;
  case IMAGE_MONO: return colour ^ 1;
  case IMAGE_PALETTED: {
    int bits = 8;
    if (!GetBitmapDimensions(document->Image, nullptr, nullptr, &bits, nullptr)) bits = 8;
    return colour ^ (bits == 1 ? 1 : bits == 4 ? 0xF : 0xFF);
  }
  default: return colour ^ 0xFFFFFF;
  }
}

// The value a pixel reads back after PutDibPixel has written value into an image of this depth.
static int32_t StoredValue(int depth, int32_t value)
{
  if (value == NOPIXEL) return NOPIXEL;  // never written
  switch (depth) {
  case 1: return value ? 1 : 0;
  case 4: return value & 0x0F;
  case 8: return value & 0xFF;
  case 24: return value & 0xFFFFFF;
  case 32: return value;
  default: return NOPIXEL;
  }
}

struct SEGMENT {
  int32_t y, xl, xr, dy;
};

// The segment stack: starts at the configured size and doubles when it is full, up to a limit no fill
// reaches (every segment but the first two stands for a run of newly filled pixels, and a run pushes at
// most three).
struct SEGMENTSTACK {
  SEGMENT *items;
  size_t count, capacity, limit;
  int height;
};

static bool Push(SEGMENTSTACK &st, int y, int xl, int xr, int dy)
{
  if (y + dy < 0 || y + dy >= st.height) return true;
  if (st.count == st.capacity) {
    size_t grown = st.capacity * 2 < st.limit ? st.capacity * 2 : st.limit;
    if (grown <= st.capacity || grown > SIZE_MAX / sizeof(SEGMENT)) return false;
    SEGMENT *items = (SEGMENT *)realloc(st.items, grown * sizeof(SEGMENT));
    if (!items) return false;
    st.items = items;
    st.capacity = grown;
  }
  st.items[st.count++] = {y, xl, xr, dy};
  return true;
}

static int32_t MaskValue(const FILLDOCUMENT *document)
{
  switch (document->ImageType) {
  case IMAGE_GREY: return document->Opacity;
  case IMAGE_PALETTED:
  case IMAGE_MONO: return 0xFFFFFF;
  default: return (document->Opacity & 0xFF) * 0x010101;  // true colour, and any other type
  }
}

void BucketFill(BITMAPINFOHEADER *image, BITMAPINFOHEADER *mask, const FILLDOCUMENT *document, int x, int y,
                int32_t newColour, int32_t oldColour)
{
  if (!image || !mask || !document) return;
  const int type = document->ImageType;
  const PICTURE img = PictureOf(image), msk = PictureOf(mask);
  const int width = img.width, height = img.height;
  const int32_t maskValue = MaskValue(document);
  if (x < 0 || x >= width || y < 0 || y >= height) return;  // no pixel there to fill from
  // Nothing to fill when the seed already has the new colour.
  if (Matches(MakeMatcher(document, newColour, type), GetPicturePixel(img, x, y))) return;
  // A filled pixel must never match the old colour again, or the fill would not end: refuse a new colour
  // that the image cannot hold or that it stores as a colour matching the old one.
  const MATCHER old = MakeMatcher(document, oldColour, type);
  int32_t stored = StoredValue(img.depth, newColour);
  if (stored == NOPIXEL || Matches(old, stored)) return;

  int initial = FloodFillStackSize < 512 ? 512 : (FloodFillStackSize > 16384 ? 16384 : FloodFillStackSize);
  uint64_t limit = 3 * (uint64_t)width * (uint64_t)height + 16;
  SEGMENTSTACK st = {(SEGMENT *)calloc((size_t)initial, sizeof(SEGMENT)), 0, (size_t)initial,
                     limit < SIZE_MAX / sizeof(SEGMENT) ? (size_t)limit : SIZE_MAX / sizeof(SEGMENT), height};
  if (!st.items) return;
  auto match = [&](int px, int py) { return Matches(old, GetPicturePixel(img, px, py)); };
  auto fill = [&](int px, int py) {
    PutPicturePixel(img, px, py, newColour);
    PutPicturePixel(msk, px, py, maskValue);
  };
  // A push can fail only when memory runs out; the fill then goes on with what it has.
  Push(st, y, x, x, 1);
  Push(st, y + 1, x, x, -1);
  while (st.count) {
    SEGMENT s = st.items[--st.count];
    const int dy = s.dy, x1 = s.xl, x2 = s.xr;
    const int row = s.y + dy;
    int px = x1, left;
    while (px >= 0 && match(px, row)) fill(px--, row);
    if (px == x1) goto skip;
    left = px + 1;
    if (left < x1) Push(st, row, left, x1 - 1, -dy);  // leaked past the left end
    px = x1 + 1;
    do {
      while (px < width && match(px, row)) fill(px++, row);
      Push(st, row, left, px - 1, dy);
      if (px > x2 + 1) Push(st, row, x2 + 1, px - 1, -dy);  // leaked past the right end
    skip:
      for (px++; px <= x2 && !match(px, row); px++) {
      }
      left = px;
    } while (px <= x2);
  }
  free(st.items);
}

int GetBucketFillBoundingBox(const BITMAPINFOHEADER *mask, RECT *rect)
{
  if (!mask || !rect) return 0;
  const int width = mask->biWidth, height = mask->biHeight;
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      if (GetDibPixel(mask, x, y) > 0) {
        if (x < left) left = x;
        if (x > right) right = x;
        if (y < top) top = y;
        bottom = y;
      }
  if (right < 0) SetRect(rect, 0, 0, width, height);
  else SetRect(rect, left, top, right, bottom);
  return 1;
}
