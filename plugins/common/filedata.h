// Whole files read into memory for the hand-written readers, with bounds-checked little-endian access,
// and the shared steps of writing a file that must not be left half-written.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <stdio.h>

namespace plugin {

// The bytes of a file (or of its first part), and the size of the whole file on disk.
struct FILEDATA {
  BYTE *data;
  uint64_t size;   // bytes held in data
  uint64_t total;  // size of the whole file
};

// Read everything at once up to this size; larger files are refused as out of memory.
const uint64_t FILE_LIMIT = 0x7FFFFFFFull;

// Reads the first `limit` bytes of a file (all of it when shorter). Sets error 1 when the file cannot be
// opened, 3 on a read error, 4 when memory runs out; returns false on any of them.
bool LoadFileData(const char *path, FILEDATA *file, uint64_t limit = FILE_LIMIT);
void FreeFileData(FILEDATA *file);

// Little-endian fields; the caller has checked that offset + width lies inside the buffer.
inline unsigned Get16(const BYTE *p) { return p[0] | (p[1] << 8); }
inline uint32_t Get32(const BYTE *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
inline void Put16(BYTE *p, unsigned v)
{
  p[0] = (BYTE)v;
  p[1] = (BYTE)(v >> 8);
}
inline void Put32(BYTE *p, uint32_t v)
{
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

// Bytes that hold the packed pixels of one row, without any padding.
inline uint64_t PixelBytes(uint64_t width, unsigned bits) { return (width * bits + 7) / 8; }

// True when [offset, offset + length) lies inside the bytes held.
inline bool HasBytes(const FILEDATA *file, uint64_t offset, uint64_t length)
{
  return offset <= file->size && length <= file->size - offset;
}

// Creates a file for writing with a large buffer; sets error 6 and returns null when it cannot.
FILE *CreateOutputFile(const char *path);

// Writes a whole block to a new file; a failure sets 6 or 7 and leaves no file behind.
int WriteWholeFile(const char *path, const void *data, size_t size);

// The 256-level grey ramp as an RGB triplet palette.
void MakeGreyPalette(BYTE *palette);

} // namespace plugin
