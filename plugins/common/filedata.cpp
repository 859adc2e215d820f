// Reading whole files into memory and writing files that are complete or absent.
#include <stdlib.h>
#include <string.h>
#include "filedata.h"
#include "imagefile.h"

namespace plugin {

bool LoadFileData(const char *path, FILEDATA *file, uint64_t limit)
{
  // Zeroing first lets FreeFileData run on the record after any failure below.
  memset(file, 0, sizeof *file);
  if (!path || !*path) {
    error = ERR_OPEN;
    return false;
  }
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = ERR_OPEN;
    return false;
  }
  LARGE_INTEGER length;
  if (!GetFileSizeEx(h, &length) || length.QuadPart < 0) {
    CloseHandle(h);
    error = ERR_READ;
    return false;
  }
  file->total = (uint64_t)length.QuadPart;
  uint64_t want = file->total < limit ? file->total : limit;
  // Too large counts as out of memory. This covers anything above FILE_LIMIT, and any amount a
  // 32-bit size_t cannot hold. The check comes before any allocation.
  if (want > FILE_LIMIT || (uint64_t)(size_t)want != want) {
    CloseHandle(h);
    error = ERR_MEMORY;
    return false;
  }
  // An empty file still gets a 1-byte block, so a null result here can only mean memory ran out.
  file->data = (BYTE *)malloc(want ? (size_t)want : 1);
  if (!file->data) {
    CloseHandle(h);
    error = ERR_MEMORY;
    return false;
  }
  uint64_t done = 0;
  while (done < want) {
    // ReadFile takes a DWORD count, so the file is read in pieces of at most 1 GiB. For example,
    // 1.5 GiB is read as 1 GiB, then 0.5 GiB.
    DWORD chunk = (DWORD)((want - done) < (1u << 30) ? (want - done) : (1u << 30));
    DWORD got = 0;
    // Zero bytes read means the file ended early, for instance because it shrank. Reading stops
    // and the shortfall is reported below as error 3.
    if (!ReadFile(h, file->data + done, chunk, &got, nullptr) || got == 0) break;
    done += got;
  }
  CloseHandle(h);
  if (done != want) {
    FreeFileData(file);
    error = ERR_READ;
    return false;
  }
  // size is set only on success. total keeps the whole file's length, which exceeds size when
  // limit cut the read short.
  file->size = want;
  return true;
}

void FreeFileData(FILEDATA *file)
{
  free(file->data);
  // Clearing after free leaves a record that can be freed again without harm.
  memset(file, 0, sizeof *file);
}

FILE *CreateOutputFile(const char *path)
{
  FILE *out = (path && *path) ? fopen(path, "wb") : nullptr;
  if (!out) {
    error = ERR_CREATE;
    return nullptr;
  }
  // A 64 KiB full buffer.
  setvbuf(out, nullptr, _IOFBF, 1 << 16);
  return out;
}

int WriteWholeFile(const char *path, const void *data, size_t size)
{
  FILE *out = CreateOutputFile(path);
  if (!out) return 0;
  bool ok = fwrite(data, 1, size, out) == size;
  if (!FinishWrittenFile(out, path, ok)) {
    error = ERR_WRITE;
    return 0;
  }
  return 1;
}

BITMAPINFOHEADER *LockWritableImage(HDIB image, uint32_t largest)
{
  BITMAPINFOHEADER *bi = LockImageForWriting(image);
  if (bi && ((uint32_t)bi->biWidth > largest || (uint32_t)bi->biHeight > largest)) {
    UnlockDib(image);
    bi = nullptr;
  }
  // A missing image, a refused one and an oversized one all end as error 5.
  if (!bi) error = ERR_UNSUPPORTED;
  return bi;
}

} // namespace plugin
