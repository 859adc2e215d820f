// The GIF plug-in: the first frame of a GIF file through the platform's imaging codecs.
#pragma once
#include "plugin.h"
#include "filedata.h"
#include "wicimage.h"

PLUGIN_DECLARE(GIF)

// An image as GIF files hold it: one byte per pixel, top row first, and its colours.
struct INDEXEDIMAGE {
  uint32_t width, height;
  BYTE *pixels;
  unsigned colours;
  WICColor table[256];  // 0xAARRGGBB
};

// Turns a 24-bit image into an indexed one: exactly when it has at most 256 colours, else through a
// palette chosen by the codecs. Sets error 4 and returns false when memory runs out.
bool ReduceToPalette(plugin::WICSESSION *session, const BITMAPINFOHEADER *bi, INDEXEDIMAGE *image);
