// The Lumaris theme library: start and stop, metrics, bitmaps and configuration.
#include "lumaris.h"
#include "lumarisres.h"

namespace lumaris {
// Module handle kept at process attach; THEMEInit and CopyBitmapResource load resources from it.
HINSTANCE instance;
HBITMAP barStrip, toolStrip;
// Successful THEMEInit calls not yet matched by THEMEDeInit; the strips exist while it is above
// zero.
static int starts;
} // namespace lumaris

using namespace lumaris;

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
  if (reason == DLL_PROCESS_ATTACH) {
    instance = module;
    DisableThreadLibraryCalls(module);
  }
  return TRUE;
}

THEMEEXPORT int WINAPI THEMEGetSupport(int application)
{
  return application == THEME_APPLICATION;
}

THEMEEXPORT int WINAPI THEMEInit(int application, int major, int, int)
{
  if (application != THEME_APPLICATION || major < THEME_MAJOR) return 0;
  // Only the first start loads the strips: after two starts they stay until the second
  // THEMEDeInit.
  if (starts++ == 0) {
    barStrip = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_LUMARISBAR));
    toolStrip = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_LUMARISTOOLS));
  }
  if (barStrip && toolStrip) return 1;
  // A start without both strips takes back its count, so a 0 result needs no THEMEDeInit.
  starts--;
  return 0;
}

THEMEEXPORT int WINAPI THEMEDeInit(void)
{
  // An unmatched call changes nothing: the count never goes below zero.
  if (starts > 0 && --starts == 0) {
    DeleteObject(barStrip);
    DeleteObject(toolStrip);
    // Null handles make the drawing functions return 0 after the last stop.
    barStrip = toolStrip = nullptr;
  }
  return 1;
}

// Metrics by index: bar height, button sizes and gaps, face colour, tool-box button size.
static const int Metric[] = {0x20000, 38, 27, 27, (int)FaceColour, 8, 4, 3, 3, 14, 28, -1, 28, 28, 27,
                             27, 13};

THEMEEXPORT int WINAPI THEMEGetMetric(int index)
{
  // Indices outside the 17 entries give -1, as entry 11 does.
  if (index < 0 || index >= (int)(sizeof Metric / sizeof Metric[0])) return -1;
  return Metric[index];
}

// A copy of a bitmap resource as a packed DIB in movable memory that the caller frees.
static HGLOBAL CopyBitmapResource(int id)
{
  HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), (LPCSTR)RT_BITMAP);
  HGLOBAL resource = found ? LoadResource(instance, found) : nullptr;
  const void *bits = resource ? LockResource(resource) : nullptr;
  DWORD size = found ? SizeofResource(instance, found) : 0;
  // A missing, unloadable or empty resource gives null.
  if (!bits || !size) return nullptr;
  // The resource data belongs to the module, so it is copied into a block the caller frees.
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  void *target = copy ? GlobalLock(copy) : nullptr;
  if (!target) {
    if (copy) GlobalFree(copy);
    return nullptr;
  }
  CopyMemory(target, bits, size);
  GlobalUnlock(copy);
  return copy;
}

THEMEEXPORT HGLOBAL WINAPI THEMEGetBitmap(int index)
{
  if (index == 0) return CopyBitmapResource(IDB_LUMARISPREVIEW);
  if (index == 2) return CopyBitmapResource(IDB_LUMARISTIP);
  return nullptr;
}

THEMEEXPORT int WINAPI THEMEConfigure(HWND owner, int)
{
  MessageBoxA(owner, "Lumaris has no settings of its own: it follows the program's options.", "Lumaris",
              MB_OK | MB_ICONINFORMATION);
  return 1;
}
