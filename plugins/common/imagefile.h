// The frame shared by the hand-written readers and writers: a whole file parsed into a header record and
// decoded into a new DIB, and the checks an image passes before a file is created for it.
#pragma once
#include "plugin.h"
#include "filedata.h"

namespace plugin {

// Reads a file with a format's own header parser and pixel decoder. HEADER holds at least width, height,
// depth and an RGB triplet palette. With no decoder only the header-only handle is made, from the first
// `limit` bytes of the file. Parser and decoder set error for what they refuse (2 when they set none).
template <class HEADER>
HDIB ReadImageFile(LPCSTR path, uint64_t limit, bool (*parse)(const FILEDATA *, HEADER *),
                   bool (*decode)(const FILEDATA *, const HEADER *, const PIXELROWS *))
{
  error = ERR_NONE;
  FILEDATA file;
  if (!LoadFileData(path, &file, decode ? FILE_LIMIT : limit)) return 0;
  HEADER header;
  HDIB image = 0;
  if (parse(&file, &header)) {
    image = decode ? CreateDib(header.width, header.height, header.palette, header.depth)
                   : CreateDibHeader(header.width, header.height, header.palette, header.depth);
    BITMAPINFOHEADER *bi = LockDib(image);
    if (!bi) {
      if (image) GlobalFree(image);
      image = 0;
      error = ERR_MEMORY;
    } else {
      PIXELROWS rows = {DibPixels(bi), DibStride((uint32_t)bi->biWidth, bi->biBitCount), (uint32_t)bi->biWidth,
                        (uint32_t)bi->biHeight, bi->biBitCount};
      bool ok = !decode || decode(&file, &header, &rows);
      UnlockDib(image);
      if (!ok) {
        GlobalFree(image);
        image = 0;
      }
    }
  }
  FreeFileData(&file);
  if (image) error = ERR_NONE;
  else if (error == ERR_NONE) error = ERR_CORRUPT;
  return image;
}

// Locks an image for writing when it is one the plug-ins write (see LockImageForWriting) and no side is
// longer than `largest`; else sets error 5 and returns null, before any file is touched.
BITMAPINFOHEADER *LockWritableImage(HDIB image, uint32_t largest);

} // namespace plugin
