// The data folder's texture and matrix group files: whole files read and parsed, new files written before
// they replace the old ones. Memory that runs short while a group is read, formatted or extended
// (std::bad_alloc from the readers and writers) ends here as the outcome the callers report.
#include <windows.h>
#include "groupfiles.h"
#include "config.h"
#include "datapaths.h"
#include "replacefile.h"
#include <time.h>
#include <new>

static int ReadGroup(const char *name, std::vector<uint8_t> *bytes)
{
  bool missing = false;
  if (ReadWholeFile(COMMONAddApplicationDataSubPath(name), bytes, GROUPFILE_LIMIT, &missing)) return GROUP_READ;
  return missing ? GROUP_MISSING : GROUP_DAMAGED;
}

// Reads and parses the group file; the group is empty and read-only unless it was read.
template <typename GROUP, typename BYTES>
static int LoadGroup(const char *name, GROUP *group, int (*parse)(const BYTES *data, size_t size, GROUP *group))
{
  *group = GROUP();
  std::vector<uint8_t> bytes;
  const int read = ReadGroup(name, &bytes);
  if (read != GROUP_READ) return read;
  try {
    return parse((const BYTES *)bytes.data(), bytes.size(), group);
  } catch (const std::bad_alloc &) {
    // A group that cannot be held whole is refused as a damaged one is: nothing of it, read-only.
    *group = GROUP();
    return GROUP_DAMAGED;
  }
}

int LoadTextureGroup(const char *name, TEXTUREGROUP *group) { return LoadGroup(name, group, ParseTextureGroup); }

int LoadMatrixGroup(const char *name, MATRIXGROUP *group) { return LoadGroup(name, group, ParseMatrixGroup); }

static bool WriteGroup(const char *name, const void *data, size_t size)
{
  COMMONMakeDataFolders();
  return WriteFileReplacing(COMMONAddApplicationDataSubPath(name), data, size, CreateBackups != 0);
}

bool SaveTextureGroup(const char *name, const std::vector<TEXTUREITEM> &items, const char *owner,
                      const char *organisation)
{
  time_t now = time(nullptr);
  const char *stamp = ctime(&now);
  try {
    const std::string text = FormatTextureGroup(items, stamp ? stamp : "", owner, organisation);
    return WriteGroup(name, text.data(), text.size());
  } catch (const std::bad_alloc &) {
    return false; // nothing was written
  }
}

bool SaveMatrixGroup(const char *name, const std::vector<std::vector<uint8_t>> &tiles, int writeable,
                     const char *owner, const char *organisation)
{
  try {
    const std::vector<uint8_t> bytes = FormatMatrixGroup(tiles, writeable, (uint32_t)time(nullptr), owner, organisation);
    return WriteGroup(name, bytes.data(), bytes.size());
  } catch (const std::bad_alloc &) {
    return false; // nothing was written
  }
}

int AddMatrixElement(const char *name, HGLOBAL tile)
{
  std::vector<uint8_t> file;
  const int read = ReadGroup(name, &file);
  if (read == GROUP_MISSING) return ADDTILE_MISSING;
  if (read != GROUP_READ) return ADDTILE_DAMAGED;
  try {
    MATRIXGROUP group; // its copies of the tiles go before the file grows
    if (ParseMatrixGroup(file.data(), file.size(), &group) != GROUP_READ) return ADDTILE_DAMAGED;
    if (!group.Writeable) return ADDTILE_READONLY;
    // The new element would go in place of what the file holds after the elements counted.
    if (group.Size != file.size()) return ADDTILE_DAMAGED;
  } catch (const std::bad_alloc &) {
    return ADDTILE_NOMEMORY;
  }
  const SIZE_T size = tile ? GlobalSize(tile) : 0;
  const uint8_t *bytes = size ? (const uint8_t *)GlobalLock(tile) : nullptr;
  if (!bytes) return ADDTILE_BADTILE;
  int added = ADDTILE_BADTILE;
  try {
    if (AppendMatrixElement(file, bytes, size)) added = ADDTILE_DONE;
  } catch (const std::bad_alloc &) {
    added = ADDTILE_NOMEMORY;
  }
  GlobalUnlock(tile);
  if (added != ADDTILE_DONE) return added;
  return WriteGroup(name, file.data(), file.size()) ? ADDTILE_DONE : ADDTILE_WRITEERROR;
}
