// The PNG plug-in's Windows side: files opened by path, images made as packed DIBs in global memory.
#pragma once
#include "pngcore.h"
#include "plugin.h"

// What a reading call makes: the image and, while it is being filled, its lock.
struct PNGIMAGE {
  HDIB image;
  BITMAPINFOHEADER *bi;
};

// Opens the file at path and runs work on it (RunDecoder), with a PNGIMAGE as its context; closes the
// file. Returns the image that work left there, unlocked and now the caller's, or NULL with the error
// code set when anything failed (the image, if one was made, is freed).
HDIB DecodeFile(LPCSTR path, int (*work)(PNGDECODER *d));

PLUGIN_DECLARE(PNG)
