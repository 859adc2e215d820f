// The graphic-format plug-in interface: every plug-in exports the same functions under the upper-case
// extension of its format as a prefix (PNGReadGraphicFile, BMPReadGraphicFile, ...).
#pragma once
#include <stdio.h>
#include "dib.h"
#include "readercore.h"

#define PLUGIN_DECLARE(PREFIX)                                                                            \
  extern "C" {                                                                                            \
  BOOL WINAPI DllEntryPoint(HINSTANCE instance, DWORD reason, LPVOID reserved);                          \
  const char *PREFIX##GetFileExtension(void);                                                             \
  WORD PREFIX##GetLibraryVersion(void);                                                                   \
  HDIB WINAPI PREFIX##GetFileInformation(LPCSTR path);                                                    \
  HDIB WINAPI PREFIX##ReadGraphicFile(LPCSTR path);                                                       \
  WORD WINAPI PREFIX##WriteGraphicFile(LPCSTR path, HDIB image);                                          \
  }

namespace plugin {

extern HINSTANCE hInst;

// Every plug-in reports this version.
const WORD LIBRARY_VERSION = 0x0100;

// Images the plug-ins hand out: movable, zero-filled, discardable global memory, left unlocked.
// Sizes are limited to 1..65535 pixels each way; 0 for anything else or when memory runs out.
HDIB CreateDib(unsigned width, unsigned height, const BYTE *palette, unsigned bits);
HDIB CreateDibHeader(unsigned width, unsigned height, const BYTE *palette, unsigned bits);

// Checks an image handed to a writer: locks it and returns the header when it is a packed DIB of a
// depth the plug-in writes (1, 4, 8 or 24 bits, uncompressed, positive size, block large enough).
BITMAPINFOHEADER *LockImageForWriting(HDIB image);

// Closes a file being written; on any failure so far, or when closing fails, deletes it.
// Returns 1 when the file is complete.
int FinishWrittenFile(FILE *file, const char *path, bool ok);

} // namespace plugin
