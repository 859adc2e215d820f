// The embedded product archive: checked against its stored length and CRC-32, written to a temporary
// file and extracted into the installation folder through a file layer that writes each member beside its
// final name and puts it in place only once it is whole, recording it in the installed-file list then.
#include "install.h"
#include "archive/unzip.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

namespace {

// Path of the temporary archive that WritePayloadFile writes and returns, so only one such file is
// known at a time.
char payloadfile[MAX_PATH + 1];

// Names of the members that could not be put in place, for the report.
char failednames[1024];

// A name already found anywhere in the text is not added again; once the buffer is full, further
// names are cut off by snprintf.
void NoteFailure(const char *name)
{
  size_t n = strlen(failednames);
  if (strstr(failednames, name)) return;
  snprintf(failednames + n, sizeof failednames - n, "%s%s", n ? ", " : "", name);
}

// Context handed to every output callback: the wizard for the installed-file list, and the
// installation folder that MemberName strips from output paths.
struct INSTALLFILES {
  HWND wizard;
  const char *folder;
};

// One open member: the temporary file being written and the final path it replaces on close.
struct OUTPUTFILE {
  HANDLE handle;
  char temp[MAX_PATH];
  char path[MAX_PATH];
};

// The member's name: its output path below the installation folder.
const char *MemberName(const INSTALLFILES *files, const char *path)
{
  // Compared without regard to case; a path outside the folder is named in full.
  size_t n = strlen(files->folder);
  return _strnicmp(path, files->folder, n) ? path : path + n;
}

void *CreateOutput(void *context, const char *path)
{
  INSTALLFILES *files = (INSTALLFILES *)context;
  // calloc leaves temp empty, so the cleanup below deletes a temporary file only if one was named.
  OUTPUTFILE *file = (OUTPUTFILE *)calloc(1, sizeof *file);
  if (!file) return NULL;
  lstrcpynA(file->path, path, sizeof file->path);
  char folder[MAX_PATH];
  lstrcpynA(folder, path, sizeof folder);
  // The member's own folder: a name may hold folders, with either separator.
  char *slash = strrchr(folder, '\\'), *other = strrchr(folder, '/');
  // The later of the two separators ends the folder part.
  if (other > slash) slash = other;
  if (slash) slash[1] = 0;
  file->handle = INVALID_HANDLE_VALUE;
  // The temporary file sits in the member's own folder, so the final MoveFileExA is a rename on
  // the same volume; GetTempFileNameA with 0 already creates it, and CREATE_ALWAYS reopens it
  // empty.
  if (GetTempFileNameA(folder, "KRV", 0, file->temp))
    file->handle = CreateFileA(file->temp, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file->handle == INVALID_HANDLE_VALUE) {
    if (file->temp[0]) DeleteFileA(file->temp);
    NoteFailure(MemberName(files, path));
    free(file);
    return NULL;
  }
  return file;
}

bool WriteOutput(void *, void *file, const void *bytes, size_t count)
{
  DWORD done = 0;
  // A short write counts as a failure.
  return WriteFile(((OUTPUTFILE *)file)->handle, bytes, (DWORD)count, &done, NULL) && done == count;
}

void SetOutputTime(void *, void *file, unsigned dosdate, unsigned dostime)
{
  FILETIME local, utc;
  // Archive times are local DOS date and time; they are converted to UTC and set as the last-write
  // time only.
  if (DosDateTimeToFileTime((WORD)dosdate, (WORD)dostime, &local) && LocalFileTimeToFileTime(&local, &utc))
    SetFileTime(((OUTPUTFILE *)file)->handle, NULL, NULL, &utc);
}

// A whole member replaces the file of its name; anything else is dropped and the old file stays.
bool CloseOutput(void *context, void *output, bool complete)
{
  INSTALLFILES *files = (INSTALLFILES *)context;
  OUTPUTFILE *file = (OUTPUTFILE *)output;
  CloseHandle(file->handle);
  // Only a complete member is moved over the final name; MOVEFILE_WRITE_THROUGH makes the move
  // return only once it is flushed to disk.
  bool placed = complete && MoveFileExA(file->temp, file->path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (placed) {
    AppendInstalledListEntry(files->wizard, file->path);
  } else {
    DeleteFileA(file->temp);
    NoteFailure(MemberName(files, file->path));
  }
  free(file);
  // False only when a complete member could not be put in place; a dropped incomplete member is
  // named as a failure but returns true.
  return placed || !complete;
}

void SendProgressLine(void *wizard, const char *line)
{
  SendMessageA((HWND)wizard, UM_PROGRESSLINE, 0, (LPARAM)line);
}

// A message box without owner, and the same text in the progress list.
void Report(HWND wizard, const char *text)
{
  InstallerMessage(NULL, text);
  AddLogLine(wizard, text);
}

const char DamagedArchive[] =
    "There has been an internal error: this archive in installer has been damaged or tampered with. Please "
    "download a new copy of the installer from " MAKER_HOME_PAGE " .";

const char FilesFailed[] =
    "There has been an internal error: one or more files could not be installed.\n\nThis is usually caused by an "
    "earlier version of the software you're trying to install which is already running, security applications "
    "running on your system preventing the installation or insufficient space on your destination drive.\n\n"
    "Please check these issues and run this installer again.";

// The stored length and CRC-32 of the archive; false when they are missing.
bool StoredCheck(DWORD *length, DWORD *crc)
{
  // The check resource holds two 32-bit little-endian values: the archive length, then its CRC-32.
  HRSRC found = FindResourceA(hInst, MAKEINTRESOURCEA(IDR_PAYLOADCHECK), (LPCSTR)RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(hInst, found) : NULL;
  const BYTE *bytes = loaded ? (const BYTE *)LockResource(loaded) : NULL;
  // Fewer than 8 bytes counts as missing. The top byte is widened to DWORD before its 24-bit
  // shift, so a byte of 0x80 or more does not overflow int.
  if (!bytes || SizeofResource(hInst, found) < 8) return false;
  *length = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | (DWORD)bytes[3] << 24;
  *crc = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | (DWORD)bytes[7] << 24;
  return true;
}

}  // namespace

bool IsPayloadIntact(const void *bytes, DWORD length, DWORD storedlength, DWORD storedcrc)
{
  // zlib's crc32 started from 0 gives the plain CRC-32 of the whole buffer; a length mismatch
  // fails before any CRC is computed.
  return bytes && length == storedlength && crc32(0, (const Bytef *)bytes, length) == storedcrc;
}

const char *WritePayloadFile(const void *bytes, DWORD length)
{
  char folder[MAX_PATH + 1];
  DWORD n = GetTempPathA(sizeof folder, folder);
  // GetTempPathA returns the needed size when the buffer is too small, hence the n >= size test.
  // GetTempFileNameA creates the file; it is deleted and created again so that it carries
  // FILE_ATTRIBUTE_TEMPORARY.
  if (n == 0 || n >= sizeof folder || !GetTempFileNameA(folder, "KORV", 0, payloadfile)) return NULL;
  DeleteFileA(payloadfile);
  HANDLE file = CreateFileA(payloadfile, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, NULL);
  if (file == INVALID_HANDLE_VALUE) return NULL;
  DWORD written = 0;
  BOOL ok = WriteFile(file, bytes, length, &written, NULL);
  CloseHandle(file);
  // A partial file is removed, so a NULL return leaves no file behind.
  if (!ok || written != length) {
    DeleteFileA(payloadfile);
    return NULL;
  }
  return payloadfile;
}

// Every failure path restores the previous cursor before reporting, and the archive resource must
// pass the stored length and CRC check before it is written out.
int ExtractPayload(int resourceid, const char *folder, HWND wizard)
{
  HCURSOR previous = SetCursor(LoadCursorA(NULL, (LPCSTR)IDC_WAIT));
  HRSRC found = FindResourceA(hInst, MAKEINTRESOURCEA(resourceid), (LPCSTR)RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(hInst, found) : NULL;
  if (!loaded) {
    SetCursor(previous);
    Report(wizard, DamagedArchive);
    return 0;
  }
  const void *bytes = LockResource(loaded);
  if (!bytes) {
    SetCursor(previous);
    Report(wizard,
           "There has been an internal error: the installer could not allocate sufficient memory. Please terminate "
           "all other applications running on this system and run this installation again.");
    return 0;
  }
  DWORD storedlength, storedcrc;
  if (!StoredCheck(&storedlength, &storedcrc) ||
      !IsPayloadIntact(bytes, SizeofResource(hInst, found), storedlength, storedcrc)) {
    SetCursor(previous);
    Report(wizard, DamagedArchive);
    return 0;
  }
  // storedlength equals the resource size here, as IsPayloadIntact has checked.
  const char *archive = WritePayloadFile(bytes, storedlength);
  if (!archive) {
    SetCursor(previous);
    Report(wizard,
           "There has been an internal error: there is insuffcient space on your primary hard drive or temporary "
           "partition. Please perform a Windows Disk Cleanup operation and run this installer again.");
    return 0;
  }

  int extracted = ExtractArchiveFile(archive, folder, wizard);
  // The temporary archive is deleted whether or not extraction succeeded.
  DeleteFileA(archive);
  SetCursor(previous);
  return extracted;
}

int ExtractArchiveFile(const char *archive, const char *folder, HWND wizard)
{
  // Cleared on each run, so the report names only this archive's failures.
  failednames[0] = 0;
  INSTALLFILES files = {wizard, folder};
  // The Windows file functions are copied and only the four output callbacks replaced, so every
  // member passes through a temporary file and CloseOutput.
  ZIPIO io = winzipio;
  io.CreateOutput = CreateOutput;
  io.WriteOutput = WriteOutput;
  io.SetOutputTime = SetOutputTime;
  io.CloseOutput = CloseOutput;
  io.context = &files;
  int result = UnzipArchiveIo(&io, archive, folder, SendProgressLine, wizard);
  if (result == UNZIP_OK) return 1;
  // Sized for both texts plus the joining sentence, so neither is cut.
  char text[sizeof FilesFailed + sizeof failednames + 64];
  if (failednames[0])
    snprintf(text, sizeof text, "%s\n\nThe files that could not be installed: %s", FilesFailed, failednames);
  else
    snprintf(text, sizeof text, "%s", FilesFailed);
  // The wait cursor is replaced by the arrow before the message box.
  SetCursor(LoadCursorA(NULL, (LPCSTR)IDC_ARROW));
  Report(wizard, text);
  return 0;
}
