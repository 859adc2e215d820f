// Writing a document to its file, with a backup copy of the old file.
#include <stdio.h>
#include <string.h>
#include "undo.h"
#include "blockset.h"
#include "config.h"
#include "imagefile.h"
#include "messages.h"
#include "paths.h"
#include "resource.h"
#include "services.h"
#include "statusline.h"

// path with tag inserted before the extension of its file-name part ("a.png" + ".bak" = "a.bak.png").
static int InsertBeforeExtension(const char *path, const char *tag, char *out, size_t size)
{
  const char *name = path + strlen(path);
  while (name > path && name[-1] != '\\' && name[-1] != '/' && name[-1] != ':') name--;
  const char *dot = strrchr(name, '.');
  size_t stem = dot ? (size_t)(dot - path) : strlen(path);
  int n = snprintf(out, size, "%.*s%s%s", (int)stem, path, tag, dot ? dot : "");
  return n > 0 && (size_t)n < size && n <= MAX_PATH;
}

int GetBackupFileName(const char *path, char *backup, size_t size)
{
  return InsertBeforeExtension(path, ".bak", backup, size);
}

static bool FileExists(const char *path)
{
  DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// The image is first written to a new file beside the old one; only when that succeeded is the old file
// copied to its backup and replaced, so that a failed write loses neither the old file nor its backup.
int WriteGraphicFile(HWND owner, BLOCKSET *r, const char *path)
{
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  char temporary[MAX_PATH + 16], backup[MAX_PATH + 16];
  int result = 0;
  if (r->Image && InsertBeforeExtension(path, ".~new", temporary, sizeof temporary)) {
    DeleteFileA(temporary);
    result = WriteImage(temporary, r->Image);
    if (result && CreateBackups && FileExists(path)) {
      bool copied = GetBackupFileName(path, backup, sizeof backup) && CopyFileA(path, backup, FALSE);
      if (!copied && DoYesNo(owner, FetchString(IDS_BACKUPERROR)) != IDYES) result = 0;
    }
    if (result && !MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) result = 0;
    if (!result) DeleteFileA(temporary);
  }
  SetCursor(previous);
  CloseStatus();
  return result;
}
