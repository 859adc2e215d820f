// An in-memory file layer for the archive reader: the archive is a byte buffer and every output file is
// kept in memory. Used where no real files are wanted: fuzzing, and tests of write failures.
#pragma once
#include <stdint.h>
#include <string>
#include <vector>
#include "zipio.h"

struct MEMZIPFILE {
  std::string path;
  std::vector<uint8_t> bytes;
  unsigned dosdate = 0, dostime = 0;
  bool open = true;
  bool complete = false;  // closed as a whole member that matched its CRC-32
};

struct MEMZIP {
  std::string archivepath = "archive.zip";  // the one archive path that exists
  const uint8_t *archive = nullptr;
  size_t length = 0;
  std::string folder;                  // the output folder: files are created directly in it, nowhere else
  uint64_t writelimit = UINT64_MAX;    // total bytes that can be written before writes fail
  uint64_t written = 0;
  std::vector<MEMZIPFILE> files;       // every file created, in order (a replaced file appears again)
};

// A ZIPIO whose context is the MEMZIP.
ZIPIO MemZipIo(MEMZIP *files);
