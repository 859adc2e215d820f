// Whole files read into memory for the hand-written readers (the file bytes themselves: readercore.h),
// and the shared steps of writing a file that must not be left half-written.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <stdio.h>
#include "readercore.h"

namespace plugin {

// Reads the first `limit` bytes of a file (all of it when shorter). Sets error 1 when the file cannot be
// opened, 3 on a read error, 4 when memory runs out; returns false on any of them.
bool LoadFileData(const char *path, FILEDATA *file, uint64_t limit = FILE_LIMIT);
void FreeFileData(FILEDATA *file);

// Creates a file for writing with a large buffer; sets error 6 and returns null when it cannot.
FILE *CreateOutputFile(const char *path);

// Writes a whole block to a new file; a failure sets 6 or 7 and leaves no file behind.
int WriteWholeFile(const char *path, const void *data, size_t size);

} // namespace plugin
