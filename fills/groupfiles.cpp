// Texture and matrix group files: the platform-free readers and writers' formats.
#include "groupfiles.h"
#include <ctype.h>
#include <float.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include "diblayout.h"

const char TEXTUREGROUP_MAGIC[] = "KORVINT BRESNOLIX TINTARA TEXTURE FILE";
const char MATRIXGROUP_MAGIC[] = "KORVMTXf";
const char MATRIXELEMENT_MAGIC[] = "MTXi";

// The maker's own organisation: files written on its machines carry no owner.
static const char MAKER[] = "Korvint Bresnolix";

static bool SameNoCase(const char *a, const char *b)
{
  for (; *a && *b; a++, b++)
    if (tolower((unsigned char)*a) != tolower((unsigned char)*b)) return false;
  return *a == *b;
}

// ---- Texture groups ----

namespace {

// Cuts characters 0 to 32 from the end.
void CutEnd(std::string &s)
{
  while (!s.empty() && (unsigned char)s.back() <= 32) s.pop_back();
}

// A decimal integer at the start of the value with an optional sign, stopping at the first other character;
// 0 when the value does not begin with one. Numbers beyond what 64 bits hold are held to that range.
int64_t ReadInteger(const char *text)
{
  return strtoll(text, nullptr, 10);
}

// A decimal number with an optional fraction and exponent at the start of the value; 0 when the value does
// not begin with one (names such as "inf" and "nan" and hexadecimal forms are not numbers here). Numbers
// beyond single precision are held to its largest, so that a stored float is always finite.
float ReadFloat(const char *text)
{
  const char *p = text;
  while (*p == ' ' || *p == '\t') p++;
  if (*p == '+' || *p == '-') p++;
  if (!isdigit((unsigned char)*p) && !(*p == '.' && isdigit((unsigned char)p[1]))) return 0;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return 0;
  const double v = strtod(text, nullptr);
  if (!(v == v)) return 0;
  return (float)std::max(-(double)FLT_MAX, std::min((double)FLT_MAX, v));
}

// Stores a value read from the file into the field. Nothing is refused: a stored texture may hold values
// the dialog's fields would not give (the renderers and the dialog take any), and a colour keeps its red,
// green and blue.
void StoreField(TEXTURE *t, const TEXTUREFIELD &f, const char *value)
{
  char *p = (char *)t + f.Offset;
  if (f.Kind == TEXTUREFIELD_FLOAT) {
    const float x = ReadFloat(value);
    memcpy(p, &x, sizeof x);
    return;
  }
  uint32_t u = (uint32_t)(uint64_t)ReadInteger(value); // the number's 32 bits, as the writer's %lu gives them
  if (f.Kind == TEXTUREFIELD_COLOUR) u &= 0xFFFFFF;
  memcpy(p, &u, sizeof u);
}

const TEXTUREFIELD *FindField(const std::string &key)
{
  for (int i = 0; i < TEXTUREFIELD_COUNT; i++)
    if (SameNoCase(key.c_str(), texturefield[i].Key)) return &texturefield[i];
  return nullptr;
}

// The header's keys: the writer gives them again, so a save drops none of them.
bool HeaderKey(const std::string &key)
{
  static const char *const keys[] = {"Version", "Patch", "Itemcount", "Writeable", "UpdateTimeDate", "MachineName",
                                     "MachineOrganization"};
  for (const char *k : keys)
    if (SameNoCase(key.c_str(), k)) return true;
  return false;
}

int Refuse(TEXTUREGROUP *group, int outcome)
{
  group->Items.clear();
  group->Writeable = 0;
  group->Skipped = false;
  return outcome;
}

} // namespace

int ParseTextureGroup(const char *data, size_t size, TEXTUREGROUP *group)
{
  group->Items.clear();
  group->Writeable = 0;
  group->Skipped = false;
  if (size == 0) return Refuse(group, GROUP_NOTAGROUP);
  // A text file holds no zero bytes: one that does was damaged (a write cut off into zero-filled space).
  if (memchr(data, 0, size)) return Refuse(group, GROUP_DAMAGED);
  size_t at = 0;
  bool first = true, inside = false, skipped = false;
  int writeable = 0;
  TEXTUREITEM item;
  while (at < size) {
    const char *end = (const char *)memchr(data + at, '\n', size - at);
    const size_t length = (end ? (size_t)(end - data) : size) - at;
    if (length > TEXTUREGROUP_LINE + 1) return Refuse(group, first ? GROUP_NOTAGROUP : GROUP_DAMAGED);
    std::string line(data + at, length);
    at += length + (end ? 1 : 0);
    CutEnd(line);
    if (first) {
      if (line != TEXTUREGROUP_MAGIC) return Refuse(group, GROUP_NOTAGROUP);
      first = false;
      continue;
    }
    if (line.empty() || line[0] == ';') continue;
    std::string key = line;
    const char *value = "";
    const size_t equals = line.find('=');
    if (equals != std::string::npos) {
      key = line.substr(0, equals);
      CutEnd(key);
      value = line.c_str() + equals + 1;
      while (*value && ((unsigned char)*value <= 32 || *value == '=')) value++;
    }
    // Outside an item only ":BEGINITEM" and the header's "Writeable" count; inside one, ":ENDITEM" and the
    // item's keys. Other lines (an item's keys outside it, a second ":BEGINITEM" inside it, the header's
    // other keys such as the item count) are passed over; those that hold more than the header and the
    // items give back when they are written are counted as skipped.
    if (!inside) {
      if (SameNoCase(key.c_str(), ":BEGINITEM")) {
        inside = true;
        item.Name = "UNKNOWN NAME";
        memset(&item.Record, 0, sizeof item.Record);
        CreateDefaultTexture(&item.Record);
      } else if (equals != std::string::npos && HeaderKey(key)) {
        if (SameNoCase(key.c_str(), "Writeable")) writeable = ReadInteger(value) != 0;
      } else if (!SameNoCase(key.c_str(), ":ENDITEM")) {
        skipped = true; // a stray end marker holds nothing; anything else here belongs to no item
      }
    } else if (SameNoCase(key.c_str(), ":ENDITEM")) {
      inside = false;
      group->Items.push_back(item);
    } else if (SameNoCase(key.c_str(), ":BEGINITEM")) {
      skipped = true; // the item begun before has no end: the lines after this go on filling it
    } else if (equals == std::string::npos) {
      continue; // a line without a key
    } else if (SameNoCase(key.c_str(), "TextureName")) {
      item.Name.assign(value, strnlen(value, TEXTUREGROUP_NAME));
    } else if (const TEXTUREFIELD *f = FindField(key)) {
      StoreField(&item.Record, *f, value);
    }
  }
  if (first) return Refuse(group, GROUP_NOTAGROUP);
  // An item cut off by the end of the file is dropped: its last fields may be missing.
  group->Writeable = writeable;
  group->Skipped = skipped || inside;
  return GROUP_READ;
}

std::string FormatTextureGroup(const std::vector<TEXTUREITEM> &items, const char *time, const char *owner,
                               const char *organisation)
{
  const bool maker = SameNoCase(organisation, MAKER);
  char line[TEXTUREGROUP_LINE + 1];
  std::string out;
  auto put = [&](const char *format, auto... values) {
    snprintf(line, sizeof line, format, values...);
    out += line;
    out += "\r\n";
  };
  put("%s", TEXTUREGROUP_MAGIC);
  put("%s", ";This is a machine-generated text file. If you edit it by hand, you");
  put("%s", ";run the very real and tangible risk of causing all time and space to");
  put("%s", ";implode upon itself and bring about the extinction of reality as we");
  put("%s", ";know it. Think carefully...");
  put("Version=%d.%d%c", 2, 0, 'a');
  put("Patch=%d", 28);
  put("Itemcount=%d", (int)items.size());
  put("%s=1", "Writeable");
  put("UpdateTimeDate=%24.24s", time);
  put("MachineName=%s", maker ? "" : owner);
  put("MachineOrganization=%s", maker ? "" : organisation);
  put("%s", ";Items begin");
  for (const TEXTUREITEM &item : items) {
    put("%s", ":BEGINITEM");
    put("TextureName=%.260s", item.Name.empty() ? "UNKNOWN NAME" : item.Name.c_str());
    for (int i = 0; i < TEXTUREFIELD_COUNT; i++) {
      const TEXTUREFIELD &f = texturefield[i];
      const char *p = (const char *)&item.Record + f.Offset;
      if (f.Kind == TEXTUREFIELD_FLOAT) {
        float x;
        memcpy(&x, p, sizeof x);
        put("%s=%f", f.Key, (double)x);
      } else {
        uint32_t u;
        memcpy(&u, p, sizeof u);
        put("%s=%lu", f.Key, (unsigned long)u);
      }
    }
    put("%s", ":ENDITEM");
  }
  put("%s", ";Items end -- beyond this point be dragons.");
  return out;
}

// ---- Matrix groups ----

namespace {

uint32_t Get32(const uint8_t *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
void Put32(uint8_t *p, uint32_t v)
{
  for (int i = 0; i < 4; i++) p[i] = (uint8_t)(v >> (8 * i));
}

enum {
  AT_TIME = 8, AT_OWNER = 12, AT_ORGANISATION = 274, TEXT_FIELD = 262, AT_VERSION = 802, AT_COUNT = 818,
  AT_WRITEABLE = 822
};

int Refuse(MATRIXGROUP *group, int outcome)
{
  group->Tiles.clear();
  group->Size = 0;
  group->Writeable = 0;
  group->Skipped = false;
  return outcome;
}

} // namespace

bool ValidTileBlock(const uint8_t *p, size_t size)
{
  if (size < 40 || Get32(p) != 40) return false;
  const int32_t width = (int32_t)Get32(p + 4), height = (int32_t)Get32(p + 8);
  const unsigned planes = p[12] | (p[13] << 8), bits = p[14] | (p[15] << 8);
  const uint32_t compression = Get32(p + 16), used = Get32(p + 32);
  if (width < 1 || width > 65535 || height < 1 || height > 65535 || planes != 1 || compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  if (used > DibTableEntries(bits)) return false;
  // The rows follow a table of every entry the depth can index, as the image library lays out its images,
  // even when the colour count names fewer.
  const uint64_t needed = 40 + 4 * (uint64_t)DibTableEntries(bits) + DibStride64(width, bits) * (uint64_t)height;
  return needed <= size;
}

bool MatrixGroupTakes(uint64_t groupBytes, const uint8_t *tile, size_t size)
{
  if (!ValidTileBlock(tile, size) || size > 0xFFFFFFFFu) return false;
  return groupBytes <= GROUPFILE_LIMIT && size <= GROUPFILE_LIMIT - groupBytes &&
         MATRIXELEMENT_HEADER <= GROUPFILE_LIMIT - groupBytes - size;
}

uint64_t MatrixGroupBytes(const std::vector<size_t> &tileSizes)
{
  uint64_t bytes = MATRIXGROUP_HEADER;
  for (size_t size : tileSizes) bytes += MATRIXELEMENT_HEADER + (uint64_t)size;
  return bytes;
}

int ParseMatrixGroup(const uint8_t *data, size_t size, MATRIXGROUP *group)
{
  group->Tiles.clear();
  group->Writeable = 0;
  group->Size = 0;
  group->Skipped = false;
  if (size < MATRIXGROUP_HEADER || memcmp(data, MATRIXGROUP_MAGIC, 8) != 0) return Refuse(group, GROUP_NOTAGROUP);
  const uint64_t count = Get32(data + AT_COUNT);
  size_t at = MATRIXGROUP_HEADER;
  bool skipped = false;
  if (count > (size - at) / MATRIXELEMENT_HEADER) return Refuse(group, GROUP_DAMAGED);
  for (uint64_t k = 0; k < count; k++) {
    if (size - at < MATRIXELEMENT_HEADER) return Refuse(group, GROUP_DAMAGED);
    const uint8_t *element = data + at;
    const uint32_t length = Get32(element + 4);
    at += MATRIXELEMENT_HEADER;
    if (length > size - at) return Refuse(group, GROUP_DAMAGED);
    if (memcmp(element, MATRIXELEMENT_MAGIC, 4) == 0) {
      if (!ValidTileBlock(data + at, length)) return Refuse(group, GROUP_DAMAGED);
      group->Tiles.emplace_back(data + at, data + at + length);
    } else {
      skipped = true;
    }
    at += length;
  }
  // Bytes after the elements the header counts are not read (elements the count misses, or a tile appended
  // by a write that was cut off before it raised the count).
  group->Size = at;
  group->Writeable = Get32(data + AT_WRITEABLE) != 0;
  group->Skipped = skipped || at < size;
  return GROUP_READ;
}

std::vector<uint8_t> FormatMatrixGroup(const std::vector<std::vector<uint8_t>> &tiles, int writeable, uint32_t time,
                                       const char *owner, const char *organisation)
{
  std::vector<uint8_t> out(MATRIXGROUP_HEADER, 0);
  memcpy(out.data(), MATRIXGROUP_MAGIC, 8);
  Put32(&out[AT_TIME], time);
  if (!SameNoCase(organisation, MAKER)) {
    memcpy(&out[AT_OWNER], owner, strnlen(owner, TEXT_FIELD - 1));
    memcpy(&out[AT_ORGANISATION], organisation, strnlen(organisation, TEXT_FIELD - 1));
  }
  Put32(&out[AT_VERSION], 2);
  Put32(&out[AT_VERSION + 4], 0);
  Put32(&out[AT_VERSION + 8], 'a');
  Put32(&out[AT_VERSION + 12], 28);
  Put32(&out[AT_COUNT], (uint32_t)tiles.size());
  Put32(&out[AT_WRITEABLE], writeable ? 1 : 0);
  for (const std::vector<uint8_t> &tile : tiles) {
    uint8_t element[MATRIXELEMENT_HEADER] = {};
    memcpy(element, MATRIXELEMENT_MAGIC, 4);
    Put32(element + 4, (uint32_t)tile.size());
    out.insert(out.end(), element, element + sizeof element);
    out.insert(out.end(), tile.begin(), tile.end());
  }
  return out;
}

bool AppendMatrixElement(std::vector<uint8_t> &file, const uint8_t *tile, size_t size)
{
  MATRIXGROUP group;
  if (ParseMatrixGroup(file.data(), file.size(), &group) != GROUP_READ || !group.Writeable) return false;
  if (!MatrixGroupTakes(group.Size, tile, size)) return false;
  const size_t counted = group.Size;
  group = MATRIXGROUP(); // the copies of the tiles are let go before the file grows
  uint8_t element[MATRIXELEMENT_HEADER] = {};
  memcpy(element, MATRIXELEMENT_MAGIC, 4);
  Put32(element + 4, (uint32_t)size);
  file.reserve(counted + MATRIXELEMENT_HEADER + size); // the one allocation, before anything changes
  file.resize(counted);
  Put32(&file[AT_COUNT], Get32(&file[AT_COUNT]) + 1);
  file.insert(file.end(), element, element + sizeof element);
  file.insert(file.end(), tile, tile + size);
  return true;
}
