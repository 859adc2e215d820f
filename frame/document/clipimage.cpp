// Turning clipboard DIBs into images of the program's own kind, and taking the clipboard's text.
#include <string.h>
#include "clipimage.h"
#include "convert.h"

HDIB SwabClipboardImage(HDIB image)
{
  int bits = 0;
  if (!GetBitmapDimensions(image, nullptr, nullptr, &bits, nullptr) || bits <= 24) return 0;
  // The conversion copies the colour bytes themselves: a pixel of four 255 bytes stays white.
  return ConvertToTrueColour(image);
}

// Where the one bits of a channel mask start and how many there are.
struct CHANNEL {
  uint32_t mask;
  int shift, bits;
};

static CHANNEL MakeChannel(uint32_t mask)
{
  CHANNEL c = {mask, 0, 0};
  if (!mask) return c;
  while (!(mask & 1)) {
    mask >>= 1;
    c.shift++;
  }
  while (mask & 1) {
    mask >>= 1;
    c.bits++;
  }
  return c;
}

// A channel value scaled to 0..255.
static BYTE ChannelValue(const CHANNEL &c, uint32_t pixel)
{
  if (!c.bits) return 0;
  uint32_t v = (pixel & c.mask) >> c.shift, top = (1u << c.bits) - 1;
  return (BYTE)((v * 255 + top / 2) / top);
}

HDIB NormaliseClipboardImage(const void *data, size_t size)
{
  const BYTE *bytes = (const BYTE *)data;
  if (!data || size < sizeof(BITMAPINFOHEADER)) return 0;
  BITMAPINFOHEADER h;
  memcpy(&h, bytes, sizeof h);
  // Header versions: the 40-byte header, its bit-field extensions (52, 56) and versions 4 and 5.
  if (h.biSize != 40 && h.biSize != 52 && h.biSize != 56 && h.biSize != sizeof(BITMAPV4HEADER) &&
      h.biSize != sizeof(BITMAPV5HEADER))
    return 0;
  if (h.biSize > size || h.biPlanes != 1 || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return 0;
  int64_t width = h.biWidth, height = h.biHeight < 0 ? -(int64_t)h.biHeight : h.biHeight;
  if (width > 65535 || height > 65535) return 0;
  unsigned bits = h.biBitCount;
  bool fields = h.biCompression == BI_BITFIELDS;
  if (!(h.biCompression == BI_RGB || (fields && (bits == 16 || bits == 32)))) return 0;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return 0;

  // Colour masks: in the larger headers, or in three double words after a 40-byte header.
  uint64_t offset = h.biSize;
  uint32_t masks[3];
  if (fields) {
    if (h.biSize >= 52) memcpy(masks, bytes + 40, sizeof masks);
    else {
      if (offset + 12 > size) return 0;
      memcpy(masks, bytes + offset, sizeof masks);
      offset += 12;
    }
  } else if (bits == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else {
    masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
  }

  // Colour table: biClrUsed entries (0 meaning all of them) for 8 bits or fewer; none used above.
  unsigned full = bits <= 8 ? 1u << bits : 0;
  uint64_t entries = bits <= 8 ? (h.biClrUsed ? h.biClrUsed : full) : h.biClrUsed;
  if (bits <= 8 && entries > full) return 0;
  if (entries > 256) return 0;
  const BYTE *table = bytes + offset;
  offset += 4 * entries;
  uint64_t stride = DibStride64((uint64_t)width, bits);
  if (offset > size || stride * (uint64_t)height > size - offset) return 0;
  const BYTE *pixels = bytes + offset;

  BYTE palette[PALETTE_BYTES] = {};
  for (unsigned i = 0; i < full && i < entries; i++) {
    palette[3 * i] = table[4 * i + 2];
    palette[3 * i + 1] = table[4 * i + 1];
    palette[3 * i + 2] = table[4 * i];
  }
  HDIB image = CreateDib((int)width, (int)height, palette, bits <= 8 ? bits : 24);
  BITMAPINFOHEADER *to = LockDib(image);
  if (!to) {
    if (image) GlobalFree(image);
    return 0;
  }
  CHANNEL red = MakeChannel(masks[0]), green = MakeChannel(masks[1]), blue = MakeChannel(masks[2]);
  uint32_t toStride = DibStride(to->biWidth, to->biBitCount);
  for (int64_t y = 0; y < height; y++) {
    // Our rows are bottom-up; a negative height stores the source top-down.
    const BYTE *from = pixels + stride * (uint64_t)(h.biHeight < 0 ? height - 1 - y : y);
    BYTE *row = DibPixels(to) + toStride * (uint64_t)y;
    if (bits <= 8 || bits == 24) {
      memcpy(row, from, toStride < stride ? toStride : stride);
      continue;
    }
    for (int64_t x = 0; x < width; x++) {
      uint32_t pixel = bits == 16 ? (uint32_t)(from[2 * x] | from[2 * x + 1] << 8)
                                  : (uint32_t)(from[4 * x] | from[4 * x + 1] << 8 | from[4 * x + 2] << 16 |
                                               (uint32_t)from[4 * x + 3] << 24);
      row[3 * x] = ChannelValue(blue, pixel);
      row[3 * x + 1] = ChannelValue(green, pixel);
      row[3 * x + 2] = ChannelValue(red, pixel);
    }
  }
  UnlockDib(image);
  return image;
}

HDIB ClipboardImage(HWND owner)
{
  if (!IsClipboardFormatAvailable(CF_DIB) || !OpenClipboard(owner)) return 0;
  HDIB image = 0;
  HGLOBAL data = GetClipboardData(CF_DIB);
  const void *bytes = data ? GlobalLock(data) : nullptr;
  if (bytes) {
    image = NormaliseClipboardImage(bytes, GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return image;
}

HGLOBAL ClipboardText(HWND owner)
{
  if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(owner)) return 0;
  HGLOBAL copy = 0;
  HGLOBAL data = GetClipboardData(CF_TEXT);
  const char *text = data ? (const char *)GlobalLock(data) : nullptr;
  if (text) {
    // Another program's block need not hold the zero it should end with.
    const size_t length = strnlen(text, GlobalSize(data));
    copy = GlobalAlloc(GMEM_MOVEABLE, length + 1);
    char *to = copy ? (char *)GlobalLock(copy) : nullptr;
    if (to) {
      memcpy(to, text, length);
      to[length] = 0;
      GlobalUnlock(copy);
    } else if (copy) {
      GlobalFree(copy);
      copy = 0;
    }
    GlobalUnlock(data);
  }
  CloseClipboard();
  return copy;
}
