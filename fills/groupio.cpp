// The data folder's texture and matrix group files: whole files read and parsed, new files written before
// they replace the old ones.
#include <windows.h>
#include "groupfiles.h"
#include "config.h"
#include "datapaths.h"
#include "replacefile.h"
#include <time.h>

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
  return parse((const BYTES *)bytes.data(), bytes.size(), group);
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
  const std::string text = FormatTextureGroup(items, stamp ? stamp : "", owner, organisation);
  return WriteGroup(name, text.data(), text.size());
}

bool SaveMatrixGroup(const char *name, const std::vector<std::vector<uint8_t>> &tiles, int writeable,
                     const char *owner, const char *organisation)
{
  const std::vector<uint8_t> bytes = FormatMatrixGroup(tiles, writeable, (uint32_t)time(nullptr), owner, organisation);
  return WriteGroup(name, bytes.data(), bytes.size());
}

int AddMatrixElement(const char *name, HGLOBAL tile)
{
  std::vector<uint8_t> file;
  const int read = ReadGroup(name, &file);
  if (read == GROUP_MISSING) return ADDTILE_MISSING;
  MATRIXGROUP group;
  if (read != GROUP_READ || ParseMatrixGroup(file.data(), file.size(), &group) != GROUP_READ) return ADDTILE_DAMAGED;
  if (!group.Writeable) return ADDTILE_READONLY;
  const SIZE_T size = tile ? GlobalSize(tile) : 0;
  const uint8_t *bytes = size ? (const uint8_t *)GlobalLock(tile) : nullptr;
  if (!bytes) return ADDTILE_BADTILE;
  const bool added = AppendMatrixElement(file, bytes, size);
  GlobalUnlock(tile);
  if (!added) return ADDTILE_BADTILE;
  return WriteGroup(name, file.data(), file.size()) ? ADDTILE_DONE : ADDTILE_WRITEERROR;
}
