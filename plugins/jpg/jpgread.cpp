// Reading JPEG files: colour files as 24-bit images, grey files as 8-bit grey images.
#include <string.h>
#include "jpgfile.h"
#include "wicimage.h"

using namespace plugin;

namespace {

bool Corrupt()
{
  error = ERR_CORRUPT;
  return false;
}

inline bool StandAlone(BYTE marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// Walks the markers from the start of the image to its end, so that a file cut short is refused
// whatever the codec would make of it.
bool CheckStructure(const FILEDATA *file)
{
  const BYTE *d = file->data;
  uint64_t size = file->size, p = 2;
  if (size < 4 || d[0] != 0xFF || d[1] != 0xD8) return Corrupt();
  bool frame = false;
  for (;;) {
    while (p < size && d[p] != 0xFF) p++;  // tolerate stray bytes between segments
    while (p < size && d[p] == 0xFF) p++;  // and fill bytes before a marker
    if (p >= size) return Corrupt();
    BYTE marker = d[p++];
    if (marker == 0xD9) return frame ? true : Corrupt();
    if (StandAlone(marker)) continue;
    if (!HasBytes(file, p, 2)) return Corrupt();
    unsigned length = (unsigned)(d[p] << 8 | d[p + 1]);  // big-endian
    if (length < 2 || !HasBytes(file, p, length)) return Corrupt();
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) frame = true;
    p += length;
    if (marker == 0xDA) {
      // Entropy-coded data runs to the next marker other than a stuffed zero or a restart.
      for (; p + 1 < size; p++)
        if (d[p] == 0xFF && d[p + 1] != 0 && !(d[p + 1] >= 0xD0 && d[p + 1] <= 0xD7)) break;
    }
  }
}

// Copies a frame's rows into a new image of its size, bottom row first; false when that fails.
bool FillImage(HDIB image, IWICBitmapSource *source, UINT width, UINT height, unsigned depth)
{
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) return false;
  UINT stride = DibStride(width, depth);
  bool ok = CopySourceRows(source, width, height, DibPixels(bi), stride);
  if (ok) FlipRows(DibPixels(bi), stride, height);
  UnlockDib(image);
  return ok;
}

// The image of a decoded frame, or only its header: grey frames as 8-bit grey images, every other one
// converted to 24-bit blue, green, red.
HDIB MakeImage(WICSESSION *session, const WICFRAME *frame, bool pixels)
{
  bool grey = IsEqualGUID(frame->format, GUID_WICPixelFormat8bppGray) != 0;
  unsigned depth = grey ? 8 : 24;
  IWICBitmapSource *source = frame->frame;
  IWICFormatConverter *converter = nullptr;
  if (!grey && !IsEqualGUID(frame->format, GUID_WICPixelFormat24bppBGR)) {
    HRESULT hr = session->factory->CreateFormatConverter(&converter);
    if (SUCCEEDED(hr))
      hr = converter->Initialize(frame->frame, GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                 WICBitmapPaletteTypeCustom);
    source = SUCCEEDED(hr) ? converter : nullptr;
  }
  HDIB image = 0;
  if (!source || frame->width > 65535 || frame->height > 65535) {
    Corrupt();
  } else {
    BYTE palette[PALETTE_BYTES];
    MakeGreyPalette(palette);
    image = pixels ? CreateDib(frame->width, frame->height, palette, depth)
                   : CreateDibHeader(frame->width, frame->height, palette, depth);
    if (!image) error = ERR_MEMORY;
  }
  if (image && pixels && !FillImage(image, source, frame->width, frame->height, depth)) {
    GlobalFree(image);
    image = 0;
    Corrupt();
  }
  SafeRelease(converter);
  return image;
}

// Decodes the file at path; with pixels false only the header-only handle is made.
HDIB LoadJpeg(LPCSTR path, bool pixels)
{
  error = ERR_NONE;
  FILEDATA file;
  if (!LoadFileData(path, &file)) return 0;
  HDIB image = 0;
  WICSESSION session;
  if (CheckStructure(&file) && OpenWicSession(&session)) {
    WICFRAME frame;
    if (DecodeFirstFrame(&session, GUID_ContainerFormatJpeg, file.data, file.size, &frame)) {
      image = MakeImage(&session, &frame, pixels);
      ReleaseFrame(&frame);
    }
    CloseWicSession(&session);
  }
  FreeFileData(&file);
  if (image) error = ERR_NONE;
  return image;
}

} // namespace

HDIB WINAPI JPGGetFileInformation(LPCSTR path) { return LoadJpeg(path, false); }

HDIB WINAPI JPGReadGraphicFile(LPCSTR path) { return LoadJpeg(path, true); }
