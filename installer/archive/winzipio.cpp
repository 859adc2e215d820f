// The archive reader's Windows file layer and entry points.
#include "unzip.h"

namespace {

int ProbePath(void *, const char *path, int64_t *length)
{
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return ZIPPATH_MISSING;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return ZIPPATH_FOLDER;
  *length = ((int64_t)data.nFileSizeHigh << 32) | data.nFileSizeLow;
  return ZIPPATH_FILE;
}

void *OpenArchive(void *, const char *path)
{
  // Others may still read the archive while it is open, but not write it.
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

size_t ReadArchive(void *, void *archive, int64_t offset, void *buffer, size_t count)
{
  // The offset travels in the OVERLAPPED structure, so each read is positioned on its own without
  // a separate seek; a failed read gives 0.
  OVERLAPPED at = {};
  at.Offset = (DWORD)offset;
  at.OffsetHigh = (DWORD)(offset >> 32);
  DWORD done = 0;
  if (!ReadFile((HANDLE)archive, buffer, (DWORD)count, &done, &at)) return 0;
  return done;
}

void CloseArchive(void *, void *archive) { CloseHandle((HANDLE)archive); }

// The file stays as far as it was written, whole or not.
bool CloseOutput(void *, void *file, bool)
{
  CloseHandle((HANDLE)file);
  return true;
}

void *CreateOutput(void *, const char *path)
{
  // CREATE_ALWAYS empties an existing file of the same name, and share mode 0 keeps it exclusive
  // while it is written.
  HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

bool WriteOutput(void *, void *file, const void *bytes, size_t count)
{
  DWORD done = 0;
  // A short write counts as a failure, which sends the reader down its disk-full path.
  return WriteFile((HANDLE)file, bytes, (DWORD)count, &done, nullptr) && done == count;
}

void SetOutputTime(void *, void *file, unsigned dosdate, unsigned dostime)
{
  FILETIME local, utc;
  // DOS times are local. They are converted to UTC before the last-write time is set; if either
  // conversion fails, the time is left as the write made it.
  if (DosDateTimeToFileTime((WORD)dosdate, (WORD)dostime, &local) && LocalFileTimeToFileTime(&local, &utc))
    SetFileTime((HANDLE)file, nullptr, nullptr, &utc);
}

void SendProgressLine(void *window, const char *line)
{
  SendMessageA((HWND)window, UM_PROGRESSLINE, 0, (LPARAM)line);
}

}  // namespace

const ZIPIO winzipio = {ProbePath, OpenArchive, ReadArchive, CloseArchive, CreateOutput,
                        WriteOutput, SetOutputTime, CloseOutput, nullptr};

int UnzipArchive(const char *archivepath, const char *outputfolder, HWND progresswindow)
{
  // A null window passes no line callback, so SendLine returns before formatting anything.
  return UnzipArchiveIo(&winzipio, archivepath, outputfolder, progresswindow ? SendProgressLine : nullptr,
                        progresswindow);
}

int UnzipArchiveLines(const char *archivepath, const char *outputfolder, UNZIPLINEPROC lineproc, void *context)
{
  return UnzipArchiveIo(&winzipio, archivepath, outputfolder, lineproc, context);
}
