// Whole files of the data folder: read at once within a size limit, and written so that a failed save never
// destroys the file it was to replace.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <vector>

// Reads the whole file into bytes. False when it cannot be opened or read, or is larger than limit bytes;
// *missing (when given) tells whether it could not be opened at all.
bool ReadWholeFile(const char *path, std::vector<uint8_t> *bytes, uint64_t limit, bool *missing = nullptr);

// Writes the bytes as path + ".new", flushed to the disk, then puts that file in place of path; with backup
// the previous file becomes path + ".bak" (an older backup is replaced). False when anything failed: path
// and its backup are then as they were, and no ".new" file is left.
bool WriteFileReplacing(const char *path, const void *data, size_t size, bool backup);
