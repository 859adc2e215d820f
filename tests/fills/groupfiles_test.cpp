// Texture (".FFT") and matrix (".MTX") group files: round trips through the data folder, the refusal of
// damaged files, the loading of values beyond the dialog's ranges and the report of what a file holds beyond
// what was read (tables of them), and saves that fail without touching the previous file, also when memory
// runs short.
#include <gtest/gtest.h>
#include <windows.h>
#include <float.h>
#include <string.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "config.h"
#include "datapaths.h"
#include "dib.h"
#include "dibrows.h"
#include "groupfiles.h"
#include "colourtable.h"
#include "failingnew.h"
#include "fillstyles.h"

namespace {

TEXTUREITEM Item(const char *name, int type, uint32_t seed)
{
  TEXTUREITEM item;
  item.Name = name;
  memset(&item.Record, 0, sizeof item.Record);
  CreateDefaultTexture(&item.Record);
  item.Record.TextureType = type;
  item.Record.SeedValue1 = seed;
  return item;
}

// A small 24-bit tile (or of another depth) as the bytes of its packed DIB.
std::vector<uint8_t> Tile(int width, int height, int bits = 24, int shade = 0)
{
  BYTE palette[768] = {};
  HDIB image = CreateDib(width, height, palette, bits);
  std::vector<uint8_t> bytes;
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, bits == 24 ? RGB(x * 9 + shade, y * 7, 99) : (x + y) & 1);
  const uint8_t *p = (const uint8_t *)bi;
  bytes.assign(p, p + GlobalSize(image));
  UnlockDib(image);
  GlobalFree(image);
  return bytes;
}

std::string DataFile(const char *name) { return COMMONAddApplicationDataSubPath(name); }

std::string ReadAll(const std::string &path)
{
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return "<missing>";
  std::string s;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) s.append(buffer, n);
  fclose(f);
  return s;
}

void WriteAll(const std::string &path, const std::string &bytes)
{
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

class GroupFiles : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(COMMONMakeDataFolders(), 1);
    CreateBackups = 1;
  }
  void TearDown() override
  {
    for (const char *name : {"rt.FFT", "rt.FFT.bak", "rt.MTX", "rt.MTX.bak"}) DeleteFileA(DataFile(name).c_str());
    RemoveDirectoryA(DataFile("rt.FFT.new").c_str());
    RemoveDirectoryA(DataFile("rt.MTX.new").c_str());
  }
};

} // namespace

TEST_F(GroupFiles, TextureGroupRoundTrip)
{
  std::vector<TEXTUREITEM> items = {Item("Marble", 5, 4242), Item("Moon", 4, 7), Item("Sky", 0, 4000000000u)};
  items[0].Record.Power3 = 1.25f;
  items[0].Record.ColorRed2 = 0.5f;
  items[1].Record.ForeColour5 = RGB(1, 2, 3);
  ASSERT_TRUE(SaveTextureGroup("rt.FFT", items, "Owner", "Somewhere"));
  const std::string text = ReadAll(DataFile("rt.FFT"));
  EXPECT_EQ(text.rfind("KORVINT BRESNOLIX TINTARA TEXTURE FILE\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\nItemcount=3\r\nWriteable=1\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nMachineName=Owner\r\nMachineOrganization=Somewhere\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nPower1=0.750000\r\n"), std::string::npos);

  TEXTUREGROUP group;
  ASSERT_EQ(LoadTextureGroup("rt.FFT", &group), GROUP_READ);
  EXPECT_EQ(group.Writeable, 1);
  EXPECT_FALSE(group.Skipped) << "a file the program wrote was not read whole";
  ASSERT_EQ(group.Items.size(), 3u);
  for (size_t i = 0; i < 3; i++) {
    EXPECT_EQ(group.Items[i].Name, items[i].Name);
    EXPECT_EQ(memcmp(&group.Items[i].Record, &items[i].Record, sizeof(TEXTURE)), 0) << i;
  }
  // The maker's own machines write no owner; a save keeps the previous file as the backup.
  ASSERT_TRUE(SaveTextureGroup("rt.FFT", {}, "Owner", "KORVINT bresnolix"));
  EXPECT_NE(ReadAll(DataFile("rt.FFT")).find("\r\nMachineName=\r\nMachineOrganization=\r\n"), std::string::npos);
  EXPECT_EQ(ReadAll(DataFile("rt.FFT.bak")), text);
  ASSERT_EQ(LoadTextureGroup("rt.FFT", &group), GROUP_READ);
  EXPECT_TRUE(group.Items.empty());
  EXPECT_EQ(LoadTextureGroup("absent.FFT", &group), GROUP_MISSING);
}

TEST(TextureGroupReader, ReadingRules)
{
  const std::string head = std::string(TEXTUREGROUP_MAGIC) + "\r\nItemcount=1\r\nWriteable=0\r\n";
  TEXTUREGROUP group;
  // Keys in any case, blanks and doubled "=", unknown keys, and an item with a name alone.
  std::string text = head + ":beginitem\r\ntEXTURENAME = Soft  \r\npower1 == 1.5\r\nBogus=3\r\nSeedValue1=\r\n:EndItem\r\n";
  ASSERT_EQ(ParseTextureGroup(text.data(), text.size(), &group), GROUP_READ);
  EXPECT_EQ(group.Writeable, 0);
  ASSERT_EQ(group.Items.size(), 1u);
  EXPECT_EQ(group.Items[0].Name, "Soft");
  EXPECT_EQ(group.Items[0].Record.Power1, 1.5f);
  EXPECT_EQ(group.Items[0].Record.SeedValue1, 0u);
  EXPECT_EQ(group.Items[0].Record.TextureType, 0);
  EXPECT_EQ(group.Items[0].Record.Power2, 0.75f);
  // A name is cut to 260 characters.
  text = head + ":BEGINITEM\nTextureName=" + std::string(300, 'n') + "\n:ENDITEM\n";
  ASSERT_EQ(ParseTextureGroup(text.data(), text.size(), &group), GROUP_READ);
  EXPECT_EQ(group.Items[0].Name.size(), 260u);
}

// Damaged texture groups are refused whole: no items, read-only.
TEST(TextureGroupReader, DamagedFilesAreRefused)
{
  const std::string magic = std::string(TEXTUREGROUP_MAGIC) + "\r\n";
  const struct {
    const char *what;
    std::string text;
    int outcome;
  } cases[] = {
      {"empty", "", GROUP_NOTAGROUP},
      {"first line in lower case", "korvint bresnolix tintara texture file\r\nItemcount=0\r\n", GROUP_NOTAGROUP},
      {"another file", "GIF89a", GROUP_NOTAGROUP},
      {"overlong first line", std::string(9000, 'K') + "\r\n", GROUP_NOTAGROUP},
      {"overlong line", magic + "Itemcount=0\r\n;" + std::string(9000, 'x') + "\r\n", GROUP_DAMAGED},
      {"zero byte", magic + "Itemcount=0\r\n" + std::string(1, '\0'), GROUP_DAMAGED},
  };
  for (const auto &c : cases) {
    TEXTUREGROUP group;
    group.Items.push_back(TEXTUREITEM());
    group.Skipped = true;
    EXPECT_EQ(ParseTextureGroup(c.text.data(), c.text.size(), &group), c.outcome) << c.what;
    EXPECT_TRUE(group.Items.empty()) << c.what;
    EXPECT_EQ(group.Writeable, 0) << c.what;
    EXPECT_FALSE(group.Skipped) << c.what;
  }
}

// Values a stored texture may hold beyond the dialog's ranges load as the file gives them (the renderers
// and the dialog take any value), and the header's item count and stray item markers do not make a file
// damaged: each case is the group's lines after the first, and what its items must be. A file holding what
// its items do not (an item cut off, lines outside every item other than the header's keys, comments and
// item markers) is read all the same, and says so: its items written back would lose the rest.
TEST(TextureGroupReader, LoadsWhatTheFileSays)
{
  TEXTURE standard;
  memset(&standard, 0, sizeof standard);
  CreateDefaultTexture(&standard);
  auto item = [](const std::string &lines) { return ":BEGINITEM\r\nTextureName=A\r\n" + lines + ":ENDITEM\r\n"; };
  const struct {
    const char *what;
    std::string lines;
    size_t items;
    std::function<bool(const TEXTURE &)> check; // on the last item
    bool skipped = false; // the file holds more than its items
  } cases[] = {
      {"blanks around the equals sign", item("Power1 = 1.25\r\n"), 1, [](const TEXTURE &t) { return t.Power1 == 1.25f; }},
      {"a doubled equals sign", item("Power1==1.25\r\n"), 1, [](const TEXTURE &t) { return t.Power1 == 1.25f; }},
      {"nothing after the equals sign", item("Power1=\r\n"), 1, [](const TEXTURE &t) { return t.Power1 == 0; }},
      {"a key in mixed case", item("pOWer1=0.5\r\n"), 1, [](const TEXTURE &t) { return t.Power1 == 0.5f; }},
      {"a name alone: the factory settings", item(""), 1,
       [&](const TEXTURE &t) { return memcmp(&t, &standard, sizeof t) == 0; }},
      {"type 9, which renders nothing", item("TextureType=9\r\n"), 1, [](const TEXTURE &t) {
         TEXTURE copy = t;
         copy.Rect = {0, 0, 8, 8};
         return t.TextureType == 9 && !CreateTexture(&copy);
       }},
      {"a negative type", item("TextureType=-1\r\n"), 1, [](const TEXTURE &t) { return t.TextureType == -1; }},
      {"power 2, beyond the field's 1.5", item("Power1=2.000000\r\n"), 1, [](const TEXTURE &t) { return t.Power1 == 2.0f; }},
      {"mesh sizes outside 32 to 1024", item("MatrixSize=0\r\n") + item("MatrixSize=5000\r\n"), 2,
       [](const TEXTURE &t) { return t.MatrixSize == 5000; }},
      {"a huge crater count", item("CreaterCount=2000000000\r\n"), 1, [](const TEXTURE &t) { return t.CreaterCount == 2000000000; }},
      {"bubble shape 7", item("BubbleShape=7\r\n"), 1, [](const TEXTURE &t) { return t.BubbleShape == 7; }},
      {"a knot beyond 1", item("ColorRed2=1.5\r\n"), 1, [](const TEXTURE &t) { return t.ColorRed2 == 1.5f; }},
      {"a seed above 31 bits", item("SeedValue2=4000000000\r\n"), 1, [](const TEXTURE &t) { return t.SeedValue2 == 4000000000u; }},
      {"a number past 32 bits keeps its 32 bits", item("SeedValue2=4294967297\r\n"), 1,
       [](const TEXTURE &t) { return t.SeedValue2 == 1u; }},
      {"a colour keeps its red, green and blue", item("BackColour=4278190335\r\n"), 1,
       [](const TEXTURE &t) { return t.BackColour == 0xFFu; }},
      {"words are not numbers", item("Power1=nan\r\nPower2=inf\r\nPower3=0x10\r\nMatrixSize=big\r\n"), 1,
       [](const TEXTURE &t) { return t.Power1 == 0 && t.Power2 == 0 && t.Power3 == 0 && t.MatrixSize == 0; }},
      {"a float past single precision stays finite", item("Dimension1=1e60\r\nDimension2=-1e999\r\n"), 1,
       [](const TEXTURE &t) { return t.Dimension1 == FLT_MAX && t.Dimension2 == -FLT_MAX; }},
      {"no item count", item(""), 1, {}},
      {"an item count too large", "Itemcount=5\r\n" + item(""), 1, {}},
      {"an item count far too large", "Itemcount=99999999999999999999\r\n" + item(""), 1, {}},
      {"an item count too small", "Itemcount=0\r\n" + item("") + item(""), 2, {}},
      {"an item cut off by the end of the file is dropped", item("") + ":BEGINITEM\r\nTextureName=B\r\nPower1=1\r\n", 1,
       [](const TEXTURE &t) { return t.Power1 == 0.75f; }, true},
      {"a second begin inside an item is passed over", ":BEGINITEM\r\nPower1=0.5\r\n" + item("Power2=0.25\r\n"), 1,
       [](const TEXTURE &t) { return t.Power1 == 0.5f && t.Power2 == 0.25f; }, true},
      {"an end outside an item is passed over", ":ENDITEM\r\n" + item(""), 1, {}},
      {"an item's key outside an item is passed over", "Power1=0.1\r\n" + item(""), 1,
       [](const TEXTURE &t) { return t.Power1 == 0.75f; }, true},
      {"an item's lines after the last item's end", item("") + "TextureName=Northern Lights\r\nPower1=1\r\n:ENDITEM\r\n", 1,
       {}, true},
      {"a line of text after the last item", item("") + "Northern Lights\r\n", 1, {}, true},
      {"a key of no item and no header", "Gallery=2\r\n" + item(""), 1, {}, true},
      {"the header's keys anywhere, comments and blank lines", "Patch=28\r\n" + item("") +
       ";Items end -- beyond this point be dragons.\r\n\r\n;more\r\nMACHINENAME = Someone\r\nUpdateTimeDate=x\r\n", 1, {}},
      {"a key no field has, inside an item, is ignored", item("Shininess=3\r\n"), 1, {}},
  };
  for (const auto &c : cases) {
    const std::string text = std::string(TEXTUREGROUP_MAGIC) + "\r\nWriteable=1\r\n" + c.lines;
    TEXTUREGROUP group;
    ASSERT_EQ(ParseTextureGroup(text.data(), text.size(), &group), GROUP_READ) << c.what;
    EXPECT_EQ(group.Writeable, 1) << c.what;
    EXPECT_EQ(group.Skipped, c.skipped) << c.what;
    ASSERT_EQ(group.Items.size(), c.items) << c.what;
    EXPECT_EQ(group.Items.back().Name, "A") << c.what;
    EXPECT_TRUE(!c.check || c.check(group.Items.back().Record)) << c.what;
  }
}

// A stored item keeps its values through a save and a load, whatever the dialog's ranges.
TEST_F(GroupFiles, ValuesBeyondTheDialogSurviveASave)
{
  std::vector<TEXTUREITEM> items = {Item("Wild", 9, 0xFFFFFFFFu)};
  items[0].Record.Power1 = 2.0f;
  items[0].Record.MatrixSize = -5;
  items[0].Record.CreaterDepth = 12.5f;
  items[0].Record.BubbleSize = 100000;
  ASSERT_TRUE(SaveTextureGroup("rt.FFT", items, "", ""));
  TEXTUREGROUP group;
  ASSERT_EQ(LoadTextureGroup("rt.FFT", &group), GROUP_READ);
  ASSERT_EQ(group.Items.size(), 1u);
  EXPECT_EQ(memcmp(&group.Items[0].Record, &items[0].Record, sizeof(TEXTURE)), 0);
}

TEST_F(GroupFiles, MatrixGroupRoundTripAndAddedTiles)
{
  const std::vector<std::vector<uint8_t>> tiles = {Tile(5, 3), Tile(300, 2), Tile(7, 9, 8)};
  ASSERT_TRUE(SaveMatrixGroup("rt.MTX", tiles, 1, "Owner", "Org"));
  std::string file = ReadAll(DataFile("rt.MTX"));
  size_t expected = MATRIXGROUP_HEADER;
  for (const auto &t : tiles) expected += MATRIXELEMENT_HEADER + t.size();
  EXPECT_EQ(file.size(), expected);
  MATRIXGROUP group;
  ASSERT_EQ(LoadMatrixGroup("rt.MTX", &group), GROUP_READ);
  EXPECT_EQ(group.Writeable, 1);
  EXPECT_FALSE(group.Skipped) << "a file the program wrote was not read whole";
  EXPECT_EQ(group.Tiles, tiles);

  // A tile added grows the file by its element; the previous file stays as the backup.
  const std::vector<uint8_t> extra = Tile(4, 4, 24, 50);
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, extra.size());
  memcpy(GlobalLock(handle), extra.data(), extra.size());
  GlobalUnlock(handle);
  EXPECT_EQ(AddMatrixElement("rt.MTX", handle), ADDTILE_DONE);
  EXPECT_EQ(ReadAll(DataFile("rt.MTX")).size(), expected + MATRIXELEMENT_HEADER + extra.size());
  EXPECT_EQ(ReadAll(DataFile("rt.MTX.bak")), file);
  ASSERT_EQ(LoadMatrixGroup("rt.MTX", &group), GROUP_READ);
  ASSERT_EQ(group.Tiles.size(), 4u);
  EXPECT_EQ(group.Tiles[3], extra);

  // A read-only group, a missing one and a damaged one are not extended, and their files stay.
  ASSERT_TRUE(SaveMatrixGroup("rt.MTX", tiles, 0, "", ""));
  file = ReadAll(DataFile("rt.MTX"));
  EXPECT_EQ(AddMatrixElement("rt.MTX", handle), ADDTILE_READONLY);
  EXPECT_EQ(ReadAll(DataFile("rt.MTX")), file);
  EXPECT_EQ(AddMatrixElement("absent.MTX", handle), ADDTILE_MISSING);
  EXPECT_EQ(ReadAll(DataFile("absent.MTX")), "<missing>");
  WriteAll(DataFile("rt.MTX"), file.substr(0, file.size() - 1));
  EXPECT_EQ(AddMatrixElement("rt.MTX", handle), ADDTILE_DAMAGED);
  EXPECT_EQ(ReadAll(DataFile("rt.MTX")).size(), file.size() - 1);
  GlobalFree(handle);

  // An empty group is the header alone.
  ASSERT_TRUE(SaveMatrixGroup("rt.MTX", {}, 1, "", ""));
  EXPECT_EQ(ReadAll(DataFile("rt.MTX")).size(), (size_t)MATRIXGROUP_HEADER);
  ASSERT_EQ(LoadMatrixGroup("rt.MTX", &group), GROUP_READ);
  EXPECT_TRUE(group.Tiles.empty());
  EXPECT_EQ(LoadMatrixGroup("absent.MTX", &group), GROUP_MISSING);
}

// A save that cannot be written leaves the group and its backup as they were.
TEST_F(GroupFiles, FailedSavesKeepThePreviousFile)
{
  ASSERT_TRUE(SaveTextureGroup("rt.FFT", {Item("Kept", 1, 5)}, "", ""));
  ASSERT_TRUE(SaveMatrixGroup("rt.MTX", {Tile(2, 2)}, 1, "", ""));
  const std::string texture = ReadAll(DataFile("rt.FFT")), matrix = ReadAll(DataFile("rt.MTX"));
  // The new version's file name is taken by a folder.
  ASSERT_TRUE(CreateDirectoryA(DataFile("rt.FFT.new").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(DataFile("rt.MTX.new").c_str(), nullptr));
  EXPECT_FALSE(SaveTextureGroup("rt.FFT", {}, "", ""));
  EXPECT_FALSE(SaveMatrixGroup("rt.MTX", {}, 1, "", ""));
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, 0);
  const std::vector<uint8_t> extra = Tile(3, 3);
  handle = GlobalReAlloc(handle, extra.size(), GMEM_MOVEABLE);
  memcpy(GlobalLock(handle), extra.data(), extra.size());
  GlobalUnlock(handle);
  EXPECT_EQ(AddMatrixElement("rt.MTX", handle), ADDTILE_WRITEERROR);
  GlobalFree(handle);
  EXPECT_EQ(ReadAll(DataFile("rt.FFT")), texture);
  EXPECT_EQ(ReadAll(DataFile("rt.MTX")), matrix);
}

// Memory that runs short anywhere while a group is read, saved or extended (each allocation in turn made to
// fail) gives the failure outcome, not an exception, and leaves the file as it was; a group read then is
// empty and read-only, as a damaged one is. With memory enough, each operation succeeds.
TEST_F(GroupFiles, ShortOfMemoryTheGroupAndItsFileStay)
{
  ASSERT_TRUE(SaveTextureGroup("rt.FFT", {Item("Marble", 5, 4242), Item("Moon", 4, 7)}, "Owner", "Org"));
  ASSERT_TRUE(SaveMatrixGroup("rt.MTX", {Tile(5, 3), Tile(7, 9, 8)}, 1, "Owner", "Org"));
  const std::vector<TEXTUREITEM> items = {Item("Sky", 0, 1), Item("Clouds with a longer name", 1, 2)};
  const std::vector<std::vector<uint8_t>> tiles = {Tile(6, 6), Tile(3, 3, 4)};
  const std::vector<uint8_t> extra = Tile(4, 4, 24, 50);
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, extra.size());
  ASSERT_TRUE(handle);
  memcpy(GlobalLock(handle), extra.data(), extra.size());
  GlobalUnlock(handle);
  const int LEFTOVER = -1, THREW = -2; // a failed read that left items or a writeable flag behind; an exception
  const struct {
    const char *what, *file;
    std::function<int()> run; // the operation, its outcome
    int done;                 // the outcome with memory enough
    std::vector<int> failed;  // the outcomes allowed when an allocation was refused
  } cases[] = {
      {"texture group read", "rt.FFT", [&] {
         TEXTUREGROUP group;
         const int outcome = LoadTextureGroup("rt.FFT", &group);
         return outcome != GROUP_READ && (!group.Items.empty() || group.Writeable) ? LEFTOVER : outcome;
       }, GROUP_READ, {GROUP_DAMAGED}},
      {"matrix group read", "rt.MTX", [&] {
         MATRIXGROUP group;
         const int outcome = LoadMatrixGroup("rt.MTX", &group);
         return outcome != GROUP_READ && (!group.Tiles.empty() || group.Writeable) ? LEFTOVER : outcome;
       }, GROUP_READ, {GROUP_DAMAGED}},
      {"texture group saved", "rt.FFT", [&] { return (int)SaveTextureGroup("rt.FFT", items, "Owner", "Org"); }, 1, {0}},
      {"matrix group saved", "rt.MTX", [&] { return (int)SaveMatrixGroup("rt.MTX", tiles, 1, "Owner", "Org"); }, 1, {0}},
      // A file that cannot be held at all is a group that cannot be read.
      {"tile added", "rt.MTX", [&] { return AddMatrixElement("rt.MTX", handle); }, ADDTILE_DONE,
       {ADDTILE_NOMEMORY, ADDTILE_DAMAGED}},
  };
  for (const auto &c : cases) {
    const std::string bak = std::string(c.file) + ".bak";
    const std::string before = ReadAll(DataFile(c.file)), backup = ReadAll(DataFile(bak.c_str()));
    for (long nth = 1;; nth++) {
      SCOPED_TRACE(testing::Message() << c.what << ", allocation " << nth << " refused");
      int outcome;
      bool refused;
      {
        FailingAllocation failing(nth);
        try {
          outcome = c.run();
        } catch (const std::bad_alloc &) {
          outcome = THREW;
        }
        refused = failing.Refused();
      }
      if (!refused) { // the operation made fewer allocations: with memory enough it succeeds
        EXPECT_GT(nth, 1) << "the operation allocated nothing";
        EXPECT_EQ(outcome, c.done);
        break;
      }
      if (std::find(c.failed.begin(), c.failed.end(), outcome) == c.failed.end()) {
        ADD_FAILURE() << (outcome == THREW ? "std::bad_alloc thrown"
                          : outcome == LEFTOVER ? "the group read is not empty and read-only"
                                                : "outcome " + std::to_string(outcome));
        break;
      }
      ASSERT_EQ(ReadAll(DataFile(c.file)), before);
      ASSERT_EQ(ReadAll(DataFile(bak.c_str())), backup);
    }
  }
  GlobalFree(handle);
}

// Damaged matrix groups are refused whole: no tiles, read-only.
TEST(MatrixGroupReader, DamagedFilesAreRefused)
{
  const std::vector<uint8_t> good = FormatMatrixGroup({Tile(3, 2), Tile(2, 2, 4)}, 1, 0, "", "");
  MATRIXGROUP group;
  ASSERT_EQ(ParseMatrixGroup(good.data(), good.size(), &group), GROUP_READ);
  ASSERT_EQ(group.Tiles.size(), 2u);
  const size_t first = MATRIXGROUP_HEADER + MATRIXELEMENT_HEADER; // the first tile's header
  auto put32 = [](std::vector<uint8_t> &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = (uint8_t)(v >> (8 * i));
  };
  const struct {
    const char *what;
    std::function<void(std::vector<uint8_t> &)> damage;
    int outcome;
  } cases[] = {
      {"short header", [](std::vector<uint8_t> &b) { b.resize(MATRIXGROUP_HEADER - 1); }, GROUP_NOTAGROUP},
      {"wrong magic", [](std::vector<uint8_t> &b) { b[0] = 'X'; }, GROUP_NOTAGROUP},
      {"truncated", [](std::vector<uint8_t> &b) { b.resize(b.size() - 5); }, GROUP_DAMAGED},
      {"count too large", [&](std::vector<uint8_t> &b) { put32(b, 818, 3); }, GROUP_DAMAGED},
      {"count huge", [&](std::vector<uint8_t> &b) { put32(b, 818, 0xFFFFFFFF); }, GROUP_DAMAGED},
      {"element size past the end", [&](std::vector<uint8_t> &b) { put32(b, first - 68, 0x7FFFFFFF); }, GROUP_DAMAGED},
      {"element size too small for its rows", [&](std::vector<uint8_t> &b) { put32(b, first - 68, 40); }, GROUP_DAMAGED},
      {"zero width", [&](std::vector<uint8_t> &b) { put32(b, first + 4, 0); }, GROUP_DAMAGED},
      {"zero height", [&](std::vector<uint8_t> &b) { put32(b, first + 8, 0); }, GROUP_DAMAGED},
      {"negative height", [&](std::vector<uint8_t> &b) { put32(b, first + 8, (uint32_t)-2); }, GROUP_DAMAGED},
      {"width past the rows held", [&](std::vector<uint8_t> &b) { put32(b, first + 4, 60000); }, GROUP_DAMAGED},
      {"depth 7", [&](std::vector<uint8_t> &b) { b[first + 14] = 7; }, GROUP_DAMAGED},
      {"depth 32", [&](std::vector<uint8_t> &b) { b[first + 14] = 32; }, GROUP_DAMAGED},
      {"compressed", [&](std::vector<uint8_t> &b) { put32(b, first + 16, 1); }, GROUP_DAMAGED},
      {"header size 12", [&](std::vector<uint8_t> &b) { put32(b, first, 12); }, GROUP_DAMAGED},
      {"colours beyond the depth", [&](std::vector<uint8_t> &b) { put32(b, b.size() - 112 + 32, 17); }, GROUP_DAMAGED},
  };
  for (const auto &c : cases) {
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    MATRIXGROUP g;
    g.Tiles.push_back({1});
    g.Skipped = true;
    EXPECT_EQ(ParseMatrixGroup(bytes.data(), bytes.size(), &g), c.outcome) << c.what;
    EXPECT_TRUE(g.Tiles.empty()) << c.what;
    EXPECT_EQ(g.Writeable, 0) << c.what;
    EXPECT_FALSE(g.Skipped) << c.what;
  }
  // An element of another kind is skipped, and the next one still read.
  std::vector<uint8_t> other = good;
  other[MATRIXGROUP_HEADER] = 'X';
  ASSERT_EQ(ParseMatrixGroup(other.data(), other.size(), &group), GROUP_READ);
  EXPECT_EQ(group.Tiles.size(), 1u);
  EXPECT_TRUE(group.Skipped);
  // Bytes after the elements the header counts (a tile appended by a write cut off before it raised the
  // count) are not read, and the next tile added takes their place.
  std::vector<uint8_t> longer = good;
  longer.insert(longer.end(), 100, 0xAB);
  ASSERT_EQ(ParseMatrixGroup(longer.data(), longer.size(), &group), GROUP_READ);
  EXPECT_EQ(group.Tiles.size(), 2u);
  EXPECT_EQ(group.Size, good.size());
  EXPECT_TRUE(group.Skipped);
  const std::vector<uint8_t> extra = Tile(4, 4);
  ASSERT_TRUE(AppendMatrixElement(longer, extra.data(), extra.size()));
  EXPECT_EQ(longer.size(), good.size() + MATRIXELEMENT_HEADER + extra.size());
  ASSERT_EQ(ParseMatrixGroup(longer.data(), longer.size(), &group), GROUP_READ);
  ASSERT_EQ(group.Tiles.size(), 3u);
  EXPECT_EQ(group.Tiles[2], extra);
}

// A matrix group whose file holds more than the elements it counts and reads (elements past its count, a piece
// of one, an element of another kind) is read as ever and says so; Add matrix tile leaves such a file byte
// for byte when its element would go in place of what lies after the elements counted, and keeps an
// element of another kind when it appends after it.
TEST_F(GroupFiles, AMatrixGroupNotReadWholeSaysSoAndKeepsItsFile)
{
  const std::vector<std::vector<uint8_t>> tiles = {Tile(3, 2), Tile(2, 2, 4), Tile(4, 1, 24, 80), Tile(1, 1, 8)};
  const std::vector<uint8_t> four = FormatMatrixGroup(tiles, 1, 0, "", "");
  const size_t second = MATRIXGROUP_HEADER + MATRIXELEMENT_HEADER + tiles[0].size(); // the second element's header
  const struct {
    const char *what;
    std::function<void(std::vector<uint8_t> &)> change;
    std::vector<size_t> read; // the tiles read, by their place in tiles
    bool skipped;             // the file holds more than the tiles read
    bool appendable;          // Add matrix tile appends after the elements counted
  } cases[] = {
      {"every element counted", [](std::vector<uint8_t> &) {}, {0, 1, 2, 3}, false, true},
      {"a count of 2 over 4 elements", [](std::vector<uint8_t> &b) { b[818] = 2; }, {0, 1}, true, false},
      {"a count of none over 4 elements", [](std::vector<uint8_t> &b) { b[818] = 0; }, {}, true, false},
      {"a piece of an element after the last counted", [](std::vector<uint8_t> &b) { b.resize(b.size() - 7); b[818] = 3; },
       {0, 1, 2}, true, false},
      {"a zero byte after the last element", [](std::vector<uint8_t> &b) { b.push_back(0); }, {0, 1, 2, 3}, true, false},
      {"an element of another kind", [&](std::vector<uint8_t> &b) { memcpy(&b[second], "MTXj", 4); }, {0, 2, 3}, true,
       true},
  };
  const std::vector<uint8_t> extra = Tile(5, 5, 24, 20);
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, extra.size());
  ASSERT_TRUE(handle);
  memcpy(GlobalLock(handle), extra.data(), extra.size());
  GlobalUnlock(handle);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> file = four;
    c.change(file);
    WriteAll(DataFile("rt.MTX"), std::string(file.begin(), file.end()));
    DeleteFileA(DataFile("rt.MTX.bak").c_str());
    MATRIXGROUP group;
    ASSERT_EQ(LoadMatrixGroup("rt.MTX", &group), GROUP_READ);
    EXPECT_EQ(group.Skipped, c.skipped);
    EXPECT_EQ(group.Writeable, 1);
    ASSERT_EQ(group.Tiles.size(), c.read.size());
    for (size_t k = 0; k < c.read.size(); k++) EXPECT_EQ(group.Tiles[k], tiles[c.read[k]]) << k;
    const std::string before = ReadAll(DataFile("rt.MTX"));
    if (!c.appendable) {
      EXPECT_EQ(AddMatrixElement("rt.MTX", handle), ADDTILE_DAMAGED);
      EXPECT_TRUE(ReadAll(DataFile("rt.MTX")) == before) << "the file was written over";
      EXPECT_EQ(ReadAll(DataFile("rt.MTX.bak")), "<missing>");
      continue;
    }
    // Every byte the file held stays, with the count raised and the new element after the others.
    ASSERT_EQ(AddMatrixElement("rt.MTX", handle), ADDTILE_DONE);
    std::string after = before;
    after[818]++;
    std::vector<uint8_t> element(MATRIXELEMENT_HEADER, 0);
    memcpy(element.data(), "MTXi", 4);
    const uint32_t size = (uint32_t)extra.size();
    memcpy(&element[4], &size, 4);
    after.append(element.begin(), element.end());
    after.append(extra.begin(), extra.end());
    EXPECT_TRUE(ReadAll(DataFile("rt.MTX")) == after) << "the file did not keep every byte before the new element";
  }
  GlobalFree(handle);
}

namespace {

// A tile block of the size given: a 40-byte header of the depth and colour count, zeros after it.
std::vector<uint8_t> TileBlock(int width, int height, int bits, uint32_t used, size_t size)
{
  std::vector<uint8_t> block(std::max<size_t>(size, sizeof(BITMAPINFOHEADER)), 0);
  BITMAPINFOHEADER bi = {sizeof bi, width, height, 1, (WORD)bits, BI_RGB, 0, 0, 0, used, 0};
  memcpy(block.data(), &bi, sizeof bi);
  block.resize(size);
  return block;
}

} // namespace

// A tile is taken when its block holds the header, the whole colour table of its depth (where the image
// library and the dialog's cells find the rows, whatever the colour count says) and every row; each tile
// taken is one the image library reads within its block.
TEST(MatrixTileBlocks, TakenWhenTheBlockHoldsTheWholeTableAndTheRows)
{
  const struct {
    int bits, width, height;
    uint32_t used;
    size_t size;
    bool taken;
  } cases[] = {
      {8, 4, 1, 1, 48, false}, // one colour counted: the rows still lie after 256 entries
      {8, 4, 1, 1, 40 + 1024 + 4, true},
      {8, 4, 1, 0, 40 + 1024 + 3, false},
      {8, 4, 1, 256, 40 + 1024 + 4, true},
      {8, 4, 1, 257, 2000, false},
      {4, 2, 2, 2, 40 + 2 * 4 + 8, false},
      {4, 2, 2, 2, 40 + 16 * 4 + 8, true},
      {4, 2, 2, 17, 200, false},
      {1, 1, 1, 0, 40 + 8 + 4, true},
      {1, 1, 1, 0, 40 + 8 + 3, false},
      {1, 1, 1, 1, 40 + 4 + 4, false},
      {1, 9, 2, 1, 40 + 8 + 8, true},
      {1, 65535, 1, 0, 40 + 8 + 8192, true},
      {1, 65536, 1, 0, 40 + 8 + 8196, false},
      {1, 1, 65535, 0, 40 + 8 + 4 * 65535, true},
      {1, 1, 65536, 0, 40 + 8 + 4 * 65536, false},
      {24, 3, 2, 0, 40 + 2 * 12, true},
      {24, 3, 2, 0, 40 + 2 * 12 - 1, false},
      {24, 3, 2, 1, 100, false},
  };
  for (const auto &c : cases) {
    const std::vector<uint8_t> block = TileBlock(c.width, c.height, c.bits, c.used, c.size);
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.width << " x " << c.height << ", " << c.used
                                    << " colours, " << c.size << " bytes");
    EXPECT_EQ(ValidTileBlock(block.data(), block.size()), c.taken);
    // A group holding it is read back only when the tile is taken, and only then does a group take it.
    const std::vector<uint8_t> file = FormatMatrixGroup({block}, 1, 0, "", "");
    MATRIXGROUP group;
    EXPECT_EQ(ParseMatrixGroup(file.data(), file.size(), &group), c.taken ? GROUP_READ : GROUP_DAMAGED);
    std::vector<uint8_t> empty = FormatMatrixGroup({}, 1, 0, "", "");
    EXPECT_EQ(AppendMatrixElement(empty, block.data(), block.size()), c.taken);
    if (!c.taken) continue;
    HDIB image = GlobalAlloc(GMEM_MOVEABLE, block.size());
    ASSERT_TRUE(image);
    memcpy(GlobalLock(image), block.data(), block.size());
    GlobalUnlock(image);
    BITMAPINFOHEADER *bi = LockSoundDib(image);
    EXPECT_TRUE(bi) << "the image library refuses a tile the group file takes";
    if (bi) {
      EXPECT_LE(StoredRow(bi, bi->biHeight - 1) + RowBytes(bi), (BYTE *)bi + block.size());
      UnlockDib(image);
    }
    GlobalFree(image);
  }
}

// A group takes a tile only while its file, with the tile's element, stays within the size the reader
// reads; at that size the group is read back whole, one byte past it the file is refused.
TEST_F(GroupFiles, AGroupTakesTilesUpToTheSizeItsReaderReads)
{
  const std::vector<uint8_t> small = Tile(3, 2);
  EXPECT_EQ(MatrixGroupBytes({small.size(), 100}), FormatMatrixGroup({small, std::vector<uint8_t>(100)}, 1, 0, "", "").size());
  const uint64_t header = MatrixGroupBytes({});
  EXPECT_EQ(header, (uint64_t)MATRIXGROUP_HEADER);
  // The largest tile an empty group takes fills the file to the limit (a sound tile whose block holds more
  // than its rows).
  const size_t largest = (size_t)(GROUPFILE_LIMIT - header - MATRIXELEMENT_HEADER);
  std::vector<uint8_t> tile = small;
  const struct {
    uint64_t groupBytes;
    size_t size;
    bool taken;
  } cases[] = {
      {header, small.size(), true},
      {header, largest, true},
      {header, largest + 1, false},
      {header + 1, largest, false},
      {GROUPFILE_LIMIT - MATRIXELEMENT_HEADER - small.size(), small.size(), true},
      {GROUPFILE_LIMIT - MATRIXELEMENT_HEADER - small.size() + 1, small.size(), false},
      {GROUPFILE_LIMIT, small.size(), false},
      {GROUPFILE_LIMIT + 1000, small.size(), false},
      {~(uint64_t)0, small.size(), false},
  };
  for (const auto &c : cases) {
    // Only the tile's first bytes are read: its size stands for a block that large.
    EXPECT_EQ(MatrixGroupTakes(c.groupBytes, tile.data(), c.size), c.taken) << c.groupBytes << " + " << c.size;
  }
  const std::vector<uint8_t> unsound = TileBlock(3, 0, 24, 0, 100);
  EXPECT_FALSE(MatrixGroupTakes(header, unsound.data(), unsound.size()));

  // The reader agrees: a group whose file is exactly the limit is read whole, one byte more is refused.
  const std::string path = DataFile("rt.MTX");
  const std::vector<uint8_t> head = FormatMatrixGroup({small}, 1, 0, "", "");
  auto write = [&](uint64_t fileSize) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    std::vector<uint8_t> bytes = head;
    const uint32_t blockSize = (uint32_t)largest;
    memcpy(&bytes[MATRIXGROUP_HEADER + 4], &blockSize, 4); // the element's block runs to the limit
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(f, bytes.data(), (DWORD)bytes.size(), &written, nullptr));
    LARGE_INTEGER at;
    at.QuadPart = (LONGLONG)fileSize; // the rest are zeros
    ASSERT_TRUE(SetFilePointerEx(f, at, nullptr, FILE_BEGIN) && SetEndOfFile(f));
    CloseHandle(f);
  };
  write(GROUPFILE_LIMIT);
  MATRIXGROUP group;
  ASSERT_EQ(LoadMatrixGroup("rt.MTX", &group), GROUP_READ);
  ASSERT_EQ(group.Tiles.size(), 1u);
  EXPECT_EQ(group.Tiles[0].size(), largest);
  EXPECT_EQ(group.Size, GROUPFILE_LIMIT);
  group = MATRIXGROUP();
  write(GROUPFILE_LIMIT + 1);
  EXPECT_EQ(LoadMatrixGroup("rt.MTX", &group), GROUP_DAMAGED);
  EXPECT_TRUE(group.Tiles.empty());
}

// The groups and the colour table the program ships (beside this test, as beside the program) are read
// whole by the program's own readers: named textures that render, sound tiles, named colours.
TEST(ShippedDataFiles, ReadWholeByTheReaders)
{
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  std::string folder(exe);
  folder.resize(folder.find_last_of('\\') + 1);
  const std::string fft = ReadAll(folder + "Tintara.FFT"), mtx = ReadAll(folder + "Tintara.MTX");
  TEXTUREGROUP textures;
  ASSERT_EQ(ParseTextureGroup(fft.data(), fft.size(), &textures), GROUP_READ);
  EXPECT_EQ(textures.Writeable, 0);
  EXPECT_FALSE(textures.Skipped) << "the shipped texture group would open with a message";
  EXPECT_GE(textures.Items.size(), 6u);
  for (TEXTUREITEM &item : textures.Items) {
    item.Record.Rect = {0, 0, 40, 30};
    HDIB image = CreateTexture(&item.Record);
    EXPECT_TRUE(image) << item.Name;
    if (image) GlobalFree(image);
  }
  MATRIXGROUP tiles;
  ASSERT_EQ(ParseMatrixGroup((const uint8_t *)mtx.data(), mtx.size(), &tiles), GROUP_READ);
  EXPECT_EQ(tiles.Writeable, 0);
  EXPECT_FALSE(tiles.Skipped) << "the shipped tile group would open with a message";
  EXPECT_GE(tiles.Tiles.size(), 4u);
  std::vector<NAMEDCOLOUR> colours;
  ASSERT_TRUE(ReadColourTable((folder + "TINTRA.CCL").c_str(), &colours));
  EXPECT_GE(colours.size(), 20u);
}
