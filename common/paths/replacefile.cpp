// Reading whole files, and writing a new file before it replaces the old one.
#include "replacefile.h"
#include <windows.h>
#include <stdio.h>
#include <algorithm>

// An empty path never reaches CreateFileA and counts as missing, the same as a file that cannot be
// opened.
bool ReadWholeFile(const char *path, std::vector<uint8_t> *bytes, uint64_t limit, bool *missing)
{
  bytes->clear();
  if (missing) *missing = false;
  HANDLE file = path[0] ? CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)
                        : INVALID_HANDLE_VALUE;
  if (file == INVALID_HANDLE_VALUE) {
    if (missing) *missing = true;
    return false;
  }
  LARGE_INTEGER size;
  // A file larger than limit fails without setting *missing; resize throwing (out of memory, or a
  // size beyond size_t) is also turned into a plain failure.
  bool ok = GetFileSizeEx(file, &size) && (uint64_t)size.QuadPart <= limit;
  if (ok) {
    try {
      bytes->resize((size_t)size.QuadPart);
    } catch (...) {
      ok = false;
    }
  }
  size_t done = 0;
  while (ok && done < bytes->size()) {
    // Chunks of at most 1 MiB keep each count within a DWORD; a short read, such as a file cut
    // while it is read, fails the whole read.
    DWORD want = (DWORD)std::min<size_t>(bytes->size() - done, 1 << 20), got = 0;
    ok = ReadFile(file, bytes->data() + done, want, &got, nullptr) && got == want;
    done += got;
  }
  CloseHandle(file);
  if (!ok) bytes->clear();
  return ok;
}

bool WriteFileReplacing(const char *path, const void *data, size_t size, bool backup)
{
  char fresh[MAX_PATH + 8], old[MAX_PATH + 8];
  if (!path[0]) return false; // no path: the data folder is unknown or the name too long
  // The ".bak" name is as long as the ".new" name, so once this one fits the next one fits too.
  if (snprintf(fresh, sizeof fresh, "%s.new", path) >= (int)sizeof fresh) return false;
  snprintf(old, sizeof old, "%s.bak", path);
  HANDLE file = CreateFileA(fresh, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = true;
  const char *p = (const char *)data;
  for (size_t done = 0; written && done < size;) {
    DWORD want = (DWORD)std::min<size_t>(size - done, 1 << 20), put = 0;
    written = WriteFile(file, p + done, want, &put, nullptr) && put == want;
    done += put;
  }
  // The flush comes before any rename, so the new bytes are on disk before the old file is moved
  // away.
  if (!FlushFileBuffers(file)) written = false;
  if (!CloseHandle(file)) written = false;
  if (!written) {
    DeleteFileA(fresh);
    return false;
  }
  // The old file gives way only now that its successor is complete on disk.
  const bool had = GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
  // When the old file cannot become the backup, path is still untouched and only the ".new" file
  // is removed.
  if (had && backup && !MoveFileExA(path, old, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(fresh);
    return false;
  }
  if (!MoveFileExA(fresh, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // A failed final move puts the backup back in place of path; without backup, the old file was
    // never moved.
    if (had && backup) MoveFileExA(old, path, MOVEFILE_REPLACE_EXISTING);
    DeleteFileA(fresh);
    return false;
  }
  return true;
}
