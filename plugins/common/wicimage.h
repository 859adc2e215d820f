// Decoding image files through the platform's imaging codecs (WIC), for the plug-ins that rely on them.
#pragma once
#include <windows.h>
#include <wincodec.h>
#include <stdint.h>

namespace plugin {

// COM joined on the caller's thread for one call, and the imaging factory.
struct WICSESSION {
  IWICImagingFactory *factory;
  bool uninitialize;  // this call initialised COM and must leave it again
};

// Sets error 4 and returns false when COM or the factory cannot be had.
bool OpenWicSession(WICSESSION *session);
void CloseWicSession(WICSESSION *session);

// The first frame of a file held in memory, decoded by the codec of one container format only.
struct WICFRAME {
  IWICStream *stream;
  IWICBitmapDecoder *decoder;
  IWICBitmapFrameDecode *frame;
  UINT width, height;
  WICPixelFormatGUID format;
};

// The data must stay valid until the frame is released. Sets error 2 (not a file of that format, or
// damaged) or 4 and returns false; nothing is held then.
bool DecodeFirstFrame(WICSESSION *session, const GUID &container, const BYTE *data, uint64_t size, WICFRAME *frame);
void ReleaseFrame(WICFRAME *frame);

// Copies a whole bitmap source, top row first, into a buffer of `height` rows of `stride` bytes.
bool CopySourceRows(IWICBitmapSource *source, UINT width, UINT height, BYTE *rows, UINT stride);

// Reverses the order of the rows of a block, turning a top-down picture into a bottom-up DIB.
void FlipRows(BYTE *rows, size_t stride, size_t height);

// Releases a COM interface pointer and clears it.
template <class T> inline void SafeRelease(T *&p)
{
  if (p) p->Release();
  p = nullptr;
}

} // namespace plugin
