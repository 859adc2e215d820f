// COM session, first-frame decoding from memory and row copies for the codec-based plug-ins.
#include <string.h>
#include <stdlib.h>
#include "wicimage.h"
#include "plugin.h"

namespace plugin {

bool OpenWicSession(WICSESSION *session)
{
  // The factory is cleared first so that CloseWicSession may run at any point of a failed open.
  session->factory = nullptr;
  HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // S_FALSE: already initialised in this mode, still to be balanced. RPC_E_CHANGED_MODE: the caller
  // runs COM in another mode, which serves as well and is left alone.
  session->uninitialize = SUCCEEDED(hr);
  // Any other failure to start COM is reported as error 4, and nothing needs to be balanced.
  if (FAILED(hr) && hr != RPC_E_CHANGED_MODE) {
    error = ERR_MEMORY;
    return false;
  }
  hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                        (void **)&session->factory);
  if (FAILED(hr) || !session->factory) {
    // The pointer is cleared so that closing releases nothing. Closing still balances a successful
    // CoInitializeEx.
    session->factory = nullptr;
    CloseWicSession(session);
    error = ERR_MEMORY;
    return false;
  }
  return true;
}

void CloseWicSession(WICSESSION *session)
{
  // The factory is released while COM is still initialised. CoUninitialize must come after it.
  SafeRelease(session->factory);
  if (session->uninitialize) CoUninitialize();
  // Clearing the flag means a second close does not uninitialise COM again.
  session->uninitialize = false;
}

bool DecodeFirstFrame(WICSESSION *session, const GUID &container, const BYTE *data, uint64_t size, WICFRAME *frame)
{
  // Zeroing the frame lets ReleaseFrame run on a half-built frame and release only what was
  // created.
  memset(frame, 0, sizeof *frame);
  // InitializeFromMemory takes a DWORD length, so larger buffers are refused as error 4.
  if (size > 0xFFFFFFFFull) {
    error = ERR_MEMORY;
    return false;
  }
  HRESULT hr = session->factory->CreateStream(&frame->stream);
  // The stream reads the caller's bytes directly, so data must stay valid until the frame is
  // released.
  if (SUCCEEDED(hr)) hr = frame->stream->InitializeFromMemory((BYTE *)data, (DWORD)size);
  if (SUCCEEDED(hr)) hr = session->factory->CreateDecoder(container, nullptr, &frame->decoder);
  if (FAILED(hr)) {
    ReleaseFrame(frame);
    error = ERR_MEMORY;
    return false;
  }
  hr = frame->decoder->Initialize(frame->stream, WICDecodeMetadataCacheOnDemand);
  if (SUCCEEDED(hr)) hr = frame->decoder->GetFrame(0, &frame->frame);
  if (SUCCEEDED(hr)) hr = frame->frame->GetSize(&frame->width, &frame->height);
  if (SUCCEEDED(hr)) hr = frame->frame->GetPixelFormat(&frame->format);
  if (FAILED(hr)) {
    ReleaseFrame(frame);
    // Once the decoder exists, any failure other than running out of memory means the file cannot
    // be read, and is reported as corrupt (error 2).
    error = hr == E_OUTOFMEMORY ? ERR_MEMORY : ERR_CORRUPT;
    return false;
  }
  return true;
}

void ReleaseFrame(WICFRAME *frame)
{
  // The objects are released in the reverse order of their creation.
  SafeRelease(frame->frame);
  SafeRelease(frame->decoder);
  SafeRelease(frame->stream);
}

bool CopySourceRows(IWICBitmapSource *source, UINT width, UINT height, BYTE *rows, UINT stride)
{
  // Bands keep each request well inside the 32-bit buffer size the interface takes.
  UINT band = height;
  // Each request is kept near 2^28 bytes. For example, a stride of 100000 with 5000 rows exceeds
  // that, so the band is 268435456 / 100000 + 1 = 2685 rows, giving requests of 2685 and then 2315
  // rows.
  if ((uint64_t)stride * band > (1u << 28)) band = (UINT)((1u << 28) / stride) + 1;
  for (UINT y = 0; y < height; y += band) {
    UINT n = height - y < band ? height - y : band;
    WICRect rect = {0, (INT)y, (INT)width, (INT)n};
    // Each band lands at its own offset in the caller's rows, in the order the source gives them.
    if (FAILED(source->CopyPixels(&rect, stride, stride * n, rows + (size_t)stride * y))) return false;
  }
  return true;
}

void FlipRows(BYTE *rows, size_t stride, size_t height)
{
  // Rows are swapped in pieces through a 1 KiB buffer, so any stride works without an allocation.
  BYTE buffer[1024];
  // A height of 0 or 1 makes no swap. With an odd height the middle row stays where it is.
  for (size_t top = 0, bottom = height ? height - 1 : 0; top < bottom; top++, bottom--) {
    BYTE *a = rows + stride * top, *b = rows + stride * bottom;
    for (size_t done = 0; done < stride; done += sizeof buffer) {
      size_t n = stride - done < sizeof buffer ? stride - done : sizeof buffer;
      memcpy(buffer, a + done, n);
      memcpy(a + done, b + done, n);
      memcpy(b + done, buffer, n);
    }
  }
}

} // namespace plugin
