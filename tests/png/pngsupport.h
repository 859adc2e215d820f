// Shared by the PNG plug-in tests: the plug-in bound by name from its DLL, fixture PNG files made
// with libpng, a scratch folder, and raw access to the files the plug-in writes.
#pragma once
#include <string>
#include <vector>
#include "dibtest.h"

// The plug-in's functions, bound by name as the paint program binds them.
struct PNGPLUGIN {
  HMODULE module;
  HDIB(WINAPI *GetFileInformation)(LPCSTR path);
  HDIB(WINAPI *ReadGraphicFile)(LPCSTR path);
  WORD(WINAPI *WriteGraphicFile)(LPCSTR path, HDIB image);
  const char *(*GetFileExtension)(void);
  WORD (*GetLibraryVersion)(void);
};
const PNGPLUGIN &Plugin();

// The name of a table case in the test output: its description with every character but letters and
// digits turned into '_'.
std::string CaseName(const char *description);

// A folder of this test run for the files it makes; every path below lies in it.
std::string ScratchPath(const std::string &name);
bool WriteBytes(const std::string &path, const std::vector<BYTE> &bytes);
std::vector<BYTE> ReadBytes(const std::string &path);
bool FileExists(const std::string &path);

// A PNG file to make: colour type and bit depth as stored, interlacing, and the transparency and
// background chunks. Samples follow a fixed pattern (see Sample); an alpha channel holds fully
// transparent, fully opaque and partial values.
struct PNGFIXTURE {
  int type;          // PNG_COLOR_TYPE_...
  int depth;         // bits per sample
  bool interlaced;
  bool trns;         // a tRNS chunk: the colour of pixel (0, 0), or alphas for a palette
  bool bkgd;         // a bKGD chunk
  int width;
  int height;
  int colours;       // palette entries stored (paletted files only)
  bool gama;         // a gAMA chunk of 1/2.2, which must not change what is read
};

int Channels(const PNGFIXTURE &s);
unsigned Sample(const PNGFIXTURE &s, int x, int y, int channel);
// The bKGD value of a channel as stored (grey uses channel 0), and the file's palette entry i.
unsigned BackgroundSample(const PNGFIXTURE &s, int channel);
void PaletteColour(int i, BYTE *rgb);

// Encodes the file with libpng; extra chunks after the image data when tailText is set.
std::vector<BYTE> MakePng(const PNGFIXTURE &s, bool tailText = false);

// What libpng says about a file, read raw: header fields, palette and the names of its chunks.
struct PNGFACTS {
  bool ok;
  unsigned width, height;
  int type, depth, interlace;
  std::vector<BYTE> palette;          // RGB triplets of PLTE
  std::vector<std::string> chunks;    // in file order
  std::vector<std::vector<BYTE>> rows;  // raw rows, top-down
};
PNGFACTS InspectPng(const std::string &path);

// Chunk surgery on an encoded file: the offset of the n-th chunk of a type (its length field),
// recomputing a chunk's CRC after its data was changed, and adding a chunk.
size_t FindChunk(const std::vector<BYTE> &file, const char *type, int n = 0);
void FixCrc(std::vector<BYTE> &file, size_t chunk);
// Puts a whole chunk (length, type, data and its CRC) into an encoded file at offset at, the start of a
// chunk (FindChunk) or the end of the file.
void InsertChunk(std::vector<BYTE> &file, size_t at, const char *type, const std::vector<BYTE> &data);
// A zlib stream of data at a zlib compression level (0 stores it); empty when zlib fails.
std::vector<BYTE> Deflate(const std::vector<BYTE> &data, int level);
