// Texture groups (".FFT", text) and matrix groups (".MTX", binary) in the data folder: platform-free
// readers that check every count and length against the file's real size (they build natively for
// fuzzing), the writers' formats, and the Windows side that reads whole files and writes a new file before
// it replaces the old one, so that a failed save never destroys a group.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>
#include "texturerecord.h"

// Outcome of reading a group file.
enum { GROUP_READ = 0, GROUP_MISSING = 1, GROUP_NOTAGROUP = 2, GROUP_DAMAGED = 3 };

// The readers, the formatters and AppendMatrixElement below hold whole groups in standard containers: when
// memory runs short they throw std::bad_alloc (a group being read is then left partly filled, and bytes
// being extended as they were). The data folder's functions at the end catch it.

// The largest group file read: a larger one is refused unread, so nothing may make a group grow past it.
const uint64_t GROUPFILE_LIMIT = 256u << 20;

// ---- Texture groups ----
// The first line of every texture group file.
extern const char TEXTUREGROUP_MAGIC[];
// Longest line read, and longest item name kept.
enum { TEXTUREGROUP_LINE = 8191, TEXTUREGROUP_NAME = 260 };

struct TEXTUREITEM {
  std::string Name;
  TEXTURE Record;
};
struct TEXTUREGROUP {
  int Writeable = 0; // a file without the Writeable line is read-only
  std::vector<TEXTUREITEM> Items;
  // The file holds more than Items: a save of Items would drop it (see ParseTextureGroup).
  bool Skipped = false;
};

// Parses a whole texture group file. GROUP_READ fills group; otherwise group is left empty and read-only:
// GROUP_NOTAGROUP for an empty file or another first line, GROUP_DAMAGED for a line over 8191 characters or
// a zero byte. Every value is taken as the file gives it, whatever the dialog's range (integers keep their
// 32 bits, colours their red, green and blue, floats read as finite decimals, anything else as 0): the
// renderers and the dialog take any value. The header's item count is not used; a file without a
// "Writeable" line is read-only. An item cut off (by the end of the file, or by the next ":BEGINITEM"
// before its ":ENDITEM") is dropped, and lines outside every item other than comments, item markers and the
// header's keys (Version, Patch, Itemcount, Writeable, UpdateTimeDate, MachineName, MachineOrganization) are
// passed over: either sets Skipped. Keys inside an item that no field has are ignored, as ever.
int ParseTextureGroup(const char *data, size_t size, TEXTUREGROUP *group);

// The file's text (CR LF line ends): the header with the time in its 24-character form, the owner and the
// organisation (both written empty when the organisation is the maker's), writeable 1, and every item.
std::string FormatTextureGroup(const std::vector<TEXTUREITEM> &items, const char *time, const char *owner,
                               const char *organisation);

// ---- Matrix groups ----
extern const char MATRIXGROUP_MAGIC[];  // "KORVMTXf", 8 bytes
extern const char MATRIXELEMENT_MAGIC[]; // "MTXi", 4 bytes
enum { MATRIXGROUP_HEADER = 1082, MATRIXELEMENT_HEADER = 72 };

struct MATRIXGROUP {
  int Writeable = 0;
  std::vector<std::vector<uint8_t>> Tiles; // packed DIBs, each checked by ValidTileBlock
  size_t Size = 0; // bytes of the header and the elements it counts; the file may hold more after them
  // The file holds more than Tiles: a save of Tiles would drop it (see ParseMatrixGroup).
  bool Skipped = false;
};

// Whether the bytes are a packed DIB a tile can be: a 40-byte header, one plane, no compression, width and
// height 1 to 65535 (rows bottom-up), 1, 4, 8 or 24 bits with a colour count that fits its depth, and room
// for the whole colour table of the depth (2, 16 or 256 entries, whatever the colour count says: the image
// library and the dialog's cells find the rows after it) and every row.
bool ValidTileBlock(const uint8_t *data, size_t size);

// Whether a matrix group whose file holds groupBytes (its header and the elements it counts) can take the
// tile and still be read back whole: the tile is a sound tile block (ValidTileBlock) and the file with the
// tile's element stays within GROUPFILE_LIMIT. The dialog's "+" and AppendMatrixElement both ask it.
bool MatrixGroupTakes(uint64_t groupBytes, const uint8_t *tile, size_t size);

// The bytes of a matrix group file holding tiles of these sizes.
uint64_t MatrixGroupBytes(const std::vector<size_t> &tileSizes);

// Parses a whole matrix group file. GROUP_READ fills group; otherwise group is left empty and read-only:
// GROUP_NOTAGROUP for a short header or a wrong magic, GROUP_DAMAGED for a count the file cannot hold, an
// element running past the end, or a tile that is not a sound packed DIB. Elements of another kind than
// "MTXi" are skipped and bytes after the elements the header counts (more elements than it counts, or a piece
// of one) are not read: either sets Skipped.
int ParseMatrixGroup(const uint8_t *data, size_t size, MATRIXGROUP *group);

// The file's bytes: the header (time, owner and organisation as for texture groups, the writeable flag)
// and one element per tile.
std::vector<uint8_t> FormatMatrixGroup(const std::vector<std::vector<uint8_t>> &tiles, int writeable, uint32_t time,
                                       const char *owner, const char *organisation);

// A file's bytes with one more tile: the count raised by one and the element put after the elements counted
// (in place of any bytes beyond them). False (bytes unchanged) when the file is not a sound, writeable group
// or the group cannot take the tile (MatrixGroupTakes).
bool AppendMatrixElement(std::vector<uint8_t> &file, const uint8_t *tile, size_t size);

#ifdef _WIN32
// ---- The data folder's group files (names such as "Tintara.FFT", resolved in the data folder) ----
// Reads the group; GROUP_MISSING when the file cannot be opened. A group that memory cannot hold whole is
// GROUP_DAMAGED: empty and read-only. A group read with Skipped set must not be written back from its items.
int LoadTextureGroup(const char *name, TEXTUREGROUP *group);
int LoadMatrixGroup(const char *name, MATRIXGROUP *group);
// Writes the group as a new file, then puts it in place of the old one (kept as name + ".bak" when
// CreateBackups is on). False when anything failed, memory to format the file included: the old file is
// then unchanged.
bool SaveTextureGroup(const char *name, const std::vector<TEXTUREITEM> &items, const char *owner,
                      const char *organisation);
bool SaveMatrixGroup(const char *name, const std::vector<std::vector<uint8_t>> &tiles, int writeable,
                     const char *owner, const char *organisation);
// Adds the tile (a packed DIB handle) to the group file. Outcomes (the file is changed only by the first;
// ADDTILE_DAMAGED also for a file holding bytes after the elements its header counts, which the tile's
// element would be written over; ADDTILE_NOMEMORY when memory ran short to check or extend the group):
enum {
  ADDTILE_DONE = 0, ADDTILE_MISSING, ADDTILE_READONLY, ADDTILE_DAMAGED, ADDTILE_WRITEERROR, ADDTILE_BADTILE,
  ADDTILE_NOMEMORY
};
int AddMatrixElement(const char *name, HGLOBAL tile);
#endif
