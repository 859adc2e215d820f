// The image-file layer: every image file passes through the graphic-format plug-in chosen by the file's
// extension alone. `imageproc` has one row per format, in the order jpg, bmp, gif, pcx, tga, png; a row's
// position is its format index.
#pragma once
#include <windows.h>
#include "dib.h"

struct IMAGEPROC {
  HDIB(WINAPI *GetFileInformation)(LPCSTR path); // the plug-in's header reader (not called here)
  HDIB(WINAPI *ReadGraphicFile)(LPCSTR path);    // a new image, or 0
  WORD(WINAPI *WriteGraphicFile)(LPCSTR path, HDIB image); // nonzero when written
  const char *Extension;                         // lower case, without its dot
};

#define IMAGEPROC_COUNT 6
extern const IMAGEPROC imageproc[IMAGEPROC_COUNT];

// The filter of the image open and save dialogs: description and pattern pairs, ended by an extra zero.
extern const char imagefilter[];

// The row whose extension equals the path's (ignoring case), or -1; a path without an extension has none.
int FindImageFormat(const char *path);

// Copies the extension of row index into buffer (at least 4 characters) and returns IMAGEPROC_COUNT, or
// returns -1 and leaves the buffer alone when the index is out of range.
int GetFormatExtension(char *buffer, int index);

// IMAGEPROC_COUNT.
int GetImageTypeCount();

// Reads an image file through the plug-in of its extension: a new image the caller owns, or 0. The window
// is not used. A status window, when given, is cleared first and shows the path after success; bits, when
// given, receives the image's bits per pixel. Paths longer than MAX_PATH characters are refused.
// (This program's function: four arguments; the six-argument LoadImageA of the system is a different
// overload and stays usable.)
HDIB LoadImageA(HWND window, const char *path, HWND status, WORD *bits);

// Writes the image (only read, still the caller's) through the plug-in of the path's extension; returns 1
// when the plug-in reports success, else 0. A .jpg path of at most 251 characters reaches the JPEG plug-in
// with "/Q:" and JPEGQualityFactor appended.
int WriteImage(const char *path, HDIB image);
