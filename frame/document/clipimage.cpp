// Turning clipboard DIBs into images of the program's own kind, and taking the clipboard's text.
#include <string.h>
#include "clipimage.h"
#include "clipdib.h"
#include "convert.h"

HDIB SwabClipboardImage(HDIB image)
{
  int bits = 0;
  if (!GetBitmapDimensions(image, nullptr, nullptr, &bits, nullptr) || bits <= 24) return 0;
  // The conversion copies the colour bytes themselves: a pixel of four 255 bytes stays white.
  return ConvertToTrueColour(image);
}

HDIB NormaliseClipboardImage(const void *data, size_t size)
{
  CLIPDIB dib;
  if (!ParseClipboardDib((const BYTE *)data, size, &dib)) return 0;
  HDIB image = CreateDib((int)dib.width, (int)dib.height, dib.palette, dib.depth);
  BITMAPINFOHEADER *to = image ? LockDib(image) : nullptr;
  if (!to) {
    if (image) GlobalFree(image);
    return 0;
  }
  ConvertClipboardRows((const BYTE *)data, &dib, DibPixels(to), DibStride(to->biWidth, to->biBitCount));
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
