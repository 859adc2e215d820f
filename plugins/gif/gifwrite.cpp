// Writing GIF files through the platform's GIF encoder: 1-, 4- and 8-bit images keep their indices and
// colour table; 24-bit images are reduced to 256 colours first (exactly when they have no more).
#include <stdlib.h>
#include <string.h>
#include "giffile.h"
#include "dibrows.h"
#include "rowwalk.h"
#include "imagefile.h"

using namespace plugin;

namespace {

// The indices of a 1-, 4- or 8-bit image, one byte a pixel, and its colour table.
void TakeIndices(const BITMAPINFOHEADER *bi, INDEXEDIMAGE *image)
{
  image->colours = DibTableEntries(bi->biBitCount);
  const RGBQUAD *colours = DibColourTable((BITMAPINFOHEADER *)bi);
  for (unsigned i = 0; i < image->colours; i++)
    image->table[i] = 0xFF000000 | (colours[i].rgbRed << 16) | (colours[i].rgbGreen << 8) | colours[i].rgbBlue;
  BYTE *out = image->pixels;
  for (uint32_t y = 0; y < image->height; y++, out += image->width) ReadRowIndices(bi, PictureRow(bi, y), out);
}

// Encodes the indexed image into a GIF file held in memory.
HRESULT EncodeGif(WICSESSION *session, const INDEXEDIMAGE *image, IStream **result)
{
  IStream *stream = nullptr;
  IWICBitmapEncoder *encoder = nullptr;
  IWICBitmapFrameEncode *frame = nullptr;
  IPropertyBag2 *options = nullptr;
  IWICPalette *palette = nullptr;
  HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  if (SUCCEEDED(hr)) hr = session->factory->CreateEncoder(GUID_ContainerFormatGif, nullptr, &encoder);
  if (SUCCEEDED(hr)) hr = encoder->Initialize(stream, WICBitmapEncoderNoCache);
  if (SUCCEEDED(hr)) hr = encoder->CreateNewFrame(&frame, &options);
  if (SUCCEEDED(hr)) hr = frame->Initialize(options);
  if (SUCCEEDED(hr)) hr = frame->SetSize(image->width, image->height);
  WICPixelFormatGUID format = GUID_WICPixelFormat8bppIndexed;
  if (SUCCEEDED(hr)) hr = frame->SetPixelFormat(&format);
  if (SUCCEEDED(hr) && !IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed)) hr = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
  if (SUCCEEDED(hr)) hr = session->factory->CreatePalette(&palette);
  if (SUCCEEDED(hr)) hr = palette->InitializeCustom((WICColor *)image->table, image->colours);
  if (SUCCEEDED(hr)) hr = frame->SetPalette(palette);
  // Bands keep each call's buffer size well inside 32 bits.
  UINT band = (UINT)((1u << 28) / image->width);
  for (UINT y = 0; SUCCEEDED(hr) && y < image->height; y += band) {
    UINT rows = image->height - y < band ? image->height - y : band;
    hr = frame->WritePixels(rows, image->width, image->width * rows, image->pixels + (size_t)image->width * y);
  }
  if (SUCCEEDED(hr)) hr = frame->Commit();
  if (SUCCEEDED(hr)) hr = encoder->Commit();
  SafeRelease(palette);
  SafeRelease(options);
  SafeRelease(frame);
  SafeRelease(encoder);
  if (FAILED(hr)) SafeRelease(stream);
  *result = stream;
  return hr;
}

// Writes the encoded bytes to the file; no file is left when this fails.
int SaveStream(IStream *stream, const char *path)
{
  HGLOBAL memory = nullptr;
  STATSTG stat = {};
  if (FAILED(GetHGlobalFromStream(stream, &memory)) || FAILED(stream->Stat(&stat, STATFLAG_NONAME)) ||
      stat.cbSize.QuadPart > GlobalSize(memory)) {
    error = ERR_MEMORY;
    return 0;
  }
  const void *bytes = GlobalLock(memory);
  int written = bytes ? WriteWholeFile(path, bytes, (size_t)stat.cbSize.QuadPart) : 0;
  if (!bytes) error = ERR_MEMORY;
  if (bytes) GlobalUnlock(memory);
  return written;
}

} // namespace

WORD WINAPI GIFWriteGraphicFile(LPCSTR path, HDIB image)
{
  error = ERR_NONE;
  BITMAPINFOHEADER *bi = LockWritableImage(image, 65535);
  if (!bi) return 0;
  INDEXEDIMAGE indexed = {};
  indexed.width = (uint32_t)bi->biWidth;
  indexed.height = (uint32_t)bi->biHeight;
  WICSESSION session;
  if (!OpenWicSession(&session)) {
    UnlockDib(image);
    return 0;
  }
  indexed.pixels = (BYTE *)malloc((size_t)indexed.width * indexed.height);
  bool ok = indexed.pixels != nullptr;
  if (!ok) error = ERR_MEMORY;
  if (ok && bi->biBitCount == 24) ok = ReduceToPalette(&session, bi, &indexed);
  else if (ok) TakeIndices(bi, &indexed);
  UnlockDib(image);
  IStream *stream = nullptr;
  if (ok && FAILED(EncodeGif(&session, &indexed, &stream))) {
    error = ERR_WRITE;
    ok = false;
  }
  free(indexed.pixels);
  int written = ok ? SaveStream(stream, path) : 0;
  SafeRelease(stream);
  CloseWicSession(&session);
  if (written) error = ERR_NONE;
  return (WORD)written;
}
