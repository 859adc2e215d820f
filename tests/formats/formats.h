// Helpers for the format plug-in tests: the real DLLs bound by export name, a scratch folder, test images
// and byte builders for hand-made files.
#pragma once
#include <string>
#include <vector>
#include "dibtest.h"

typedef HDIB(WINAPI *INFOPROC)(LPCSTR);
typedef HDIB(WINAPI *READPROC)(LPCSTR);
typedef WORD(WINAPI *WRITEPROC)(LPCSTR, HDIB);

struct Plugin {
  const char *dll;
  const char *prefix;  // also the extension of its files
  HMODULE module;
  INFOPROC info;
  READPROC read;
  WRITEPROC write;
};

// The plug-in with this prefix (JPG, BMP, GIF, PCX, TGA), loaded once; fails the test when it is missing.
const Plugin &GetPlugin(const char *prefix);

// A path in the scratch folder (made on first use, emptied at the end of the run).
std::string WorkPath(const std::string &name);
bool FileExists(const std::string &path);
uint64_t FileSize(const std::string &path);
std::vector<BYTE> ReadBytes(const std::string &path);
void WriteBytes(const std::string &path, const std::vector<BYTE> &bytes);

// A test image: paletted depths take a palette of distinct colours and a pattern using every index;
// 24-bit ones a smooth colour field when smooth is set, else a busy pattern.
HDIB MakeImage(int width, int height, int depth, bool smooth = false);
// An 8-bit image with the 256-level grey palette.
HDIB MakeGreyImage(int width, int height);

// Reads through the plug-in and checks that the file was closed again (it can be deleted afterwards when
// remove is set).
HDIB ReadThrough(const Plugin &p, const std::string &path, bool remove = false);

// Failures of these add to the test's failures.
void ExpectSameImage(HDIB expected, HDIB actual);
void ExpectHeaderOf(HDIB image, HDIB header);  // header-only handle describing image
void ExpectPluginHandle(HDIB image);            // movable, discardable, unlocked, well-formed header

// Mean and largest difference of the colours of two images of the same size (any depths).
void ColourDifference(HDIB a, HDIB b, double *mean, int *largest);
// The colour (0x00BBGGRR) of a pixel, through the colour table for paletted images.
uint32_t ColourAt(const BITMAPINFOHEADER *bi, int x, int y);

// Writes a hand-made file and reads it: the image must be a well-formed handle, and the information
// function must describe it. The file is deleted again; the image is the caller's.
HDIB ReadFixture(const char *prefix, const std::vector<BYTE> &bytes);

// Writes each file in turn and checks that the reader refuses it, and the information function too when
// `information` is set, leaving the file closed.
typedef std::vector<std::pair<const char *, std::vector<BYTE>>> BADFILES;
void ExpectRefused(const char *prefix, const BADFILES &files, bool information);

// Little-endian byte building.
struct Bytes {
  std::vector<BYTE> b;
  Bytes &u8(unsigned v) { b.push_back((BYTE)v); return *this; }
  Bytes &u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
  Bytes &u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Bytes &be16(unsigned v) { return u8(v >> 8).u8(v & 0xFF); }
  Bytes &raw(const std::vector<BYTE> &v) { b.insert(b.end(), v.begin(), v.end()); return *this; }
  Bytes &text(const char *s) { while (*s) u8((BYTE)*s++); return *this; }
  Bytes &fill(size_t n, unsigned v) { b.insert(b.end(), n, (BYTE)v); return *this; }
  // Changing a built file: one byte replaced, or the file cut to a size.
  Bytes &set(size_t at, unsigned v)
  {
    if (at < b.size()) b[at] = (BYTE)v;
    else ADD_FAILURE() << "the file has no byte " << at;
    return *this;
  }
  Bytes &cut(size_t n) { b.resize(n); return *this; }
  size_t size() const { return b.size(); }
};

inline void ExpectRefused(const char *prefix, const std::vector<std::pair<const char *, Bytes>> &files,
                          bool information)
{
  BADFILES plain;
  for (auto &f : files) plain.push_back({f.first, f.second.b});
  ExpectRefused(prefix, plain, information);
}
