// The plug-ins' own image allocation and shared writing helpers.
#include <stdio.h>
#include "plugin.h"

namespace plugin {

HINSTANCE hInst;

static HDIB MakeDib(unsigned width, unsigned height, const BYTE *palette, unsigned bits, bool pixels)
{
  // These are the same side limits the readers check, so a parsed header never asks for a larger
  // image.
  if (width < 1 || width > 65535 || height < 1 || height > 65535) return 0;
  unsigned depth = AdjustDIBits(bits);
  // The header-only block holds the header and 4 bytes per colour-table entry, with no room for
  // pixels. A zero size from DibBlockSize means the block cannot be made.
  DWORD size = pixels ? DibBlockSize(width, height, depth) : sizeof(BITMAPINFOHEADER) + 4 * DibTableEntries(depth);
  if (!size) return 0;
  // The block is zero-filled, so pixels a decoder never writes keep index 0 or black.
  HDIB image = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DISCARDABLE, size);
  if (!image) return 0;
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) {
    GlobalFree(image);
    return 0;
  }
  FillDibHeader(bi, (LONG)width, (LONG)height, depth, palette, pixels);
  UnlockDib(image);
  return image;
}

HDIB CreateDib(unsigned width, unsigned height, const BYTE *palette, unsigned bits)
{
  return MakeDib(width, height, palette, bits, true);
}

HDIB CreateDibHeader(unsigned width, unsigned height, const BYTE *palette, unsigned bits)
{
  return MakeDib(width, height, palette, bits, false);
}

BITMAPINFOHEADER *LockImageForWriting(HDIB image)
{
  if (!image) return nullptr;
  // The block's real size is taken before locking. The checks below can then make sure the header,
  // its table and every padded row lie inside the block before a writer reads stride × height
  // bytes.
  SIZE_T size = GlobalSize(image);
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) return nullptr;
  bool ok = size >= sizeof(BITMAPINFOHEADER) && bi->biSize >= sizeof(BITMAPINFOHEADER) && bi->biWidth > 0 &&
            bi->biHeight > 0 && bi->biCompression == BI_RGB &&
            (bi->biBitCount == 1 || bi->biBitCount == 4 || bi->biBitCount == 8 || bi->biBitCount == 24);
  if (ok) {
    uint64_t need = (uint64_t)bi->biSize + 4ull * DibTableEntries(bi->biBitCount) +
                    DibStride64((uint64_t)bi->biWidth, bi->biBitCount) * (uint64_t)bi->biHeight;
    ok = need <= size;
  }
  if (!ok) {
    UnlockDib(image);
    return nullptr;
  }
  return bi;
}

int FinishWrittenFile(FILE *file, const char *path, bool ok)
{
  // Buffered data reaches the file only on flush, so write errors can first show up there or at
  // close.
  if (fflush(file) != 0 || ferror(file)) ok = false;
  if (fclose(file) != 0) ok = false;
  if (!ok) {
    // The partial file is deleted, so a failed write leaves no file behind.
    remove(path);
    return 0;
  }
  return 1;
}

} // namespace plugin
