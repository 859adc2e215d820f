// Images and text that arrive through the clipboard from other programs.
#pragma once
#include "dib.h"

// A new 24-bit copy of an image deeper than 24 bits, or 0 (24 bits or fewer, or a failure). The input is
// only read.
HDIB SwabClipboardImage(HDIB image);

// Checks a packed DIB of size bytes as another program may have put it on the clipboard (any header
// version, bit fields, a short colour table, top-down rows; see clipdib.h) and returns a new image of this
// program's own kind (1, 4, 8 or 24 bits, full colour table, bottom-up rows, masked channels of any width
// scaled to 0..255), or 0 when the data is not a usable DIB.
HDIB NormaliseClipboardImage(const void *data, size_t size);

// The clipboard's image (CF_DIB) as a new image of this program's own kind, or 0 when the clipboard holds
// none, cannot be opened or holds no usable DIB. owner opens the clipboard.
HDIB ClipboardImage(HWND owner);

// The clipboard's text (CF_TEXT) copied into new movable memory, zero-ended (read no further than the
// clipboard's block), or 0 when the clipboard holds none or cannot be opened. owner opens the clipboard;
// the caller frees the copy with GlobalFree.
HGLOBAL ClipboardText(HWND owner);
