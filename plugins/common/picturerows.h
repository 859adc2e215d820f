// Row access for the plug-ins, rows counted from the top of the picture as everywhere else. (The image
// library's dibrows.h counts stored rows from the bottom; both may be included together.)
#pragma once
#include "dib.h"

namespace plugin {

inline BYTE *DibRow(BITMAPINFOHEADER *bi, uint32_t y)
{
  return DibPixels(bi) + (size_t)DibStride(bi->biWidth, bi->biBitCount) * (uint32_t)(bi->biHeight - 1 - y);
}
inline const BYTE *DibRow(const BITMAPINFOHEADER *bi, uint32_t y)
{
  return DibPixels(bi) + (size_t)DibStride(bi->biWidth, bi->biBitCount) * (uint32_t)(bi->biHeight - 1 - y);
}

// Bytes that hold the pixels of one row, without the padding.
inline uint64_t PixelBytes(uint64_t width, unsigned bits) { return (width * bits + 7) / 8; }

} // namespace plugin
