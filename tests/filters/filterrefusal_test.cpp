// The refusal of runs that cannot be held: the images each filter makes and frees, checked against the
// blocks and DIB sections the filter really takes for small pictures, and the refusals they lead to for
// large ones (judged by size alone, no large image is made).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <map>
#include <string>
#include "filterfixtures.h"
#include "filterparams.h"
#include "filterrefusal.h"
#include "filterres.h"

namespace {

const uint64_t MiB = 1024 * 1024, GiB = 1024 * MiB;

// Counts the global-memory blocks and the DIB sections this test program takes while a watch lasts:
// counting functions stand in for GlobalAlloc and GlobalFree, CreateDIBSection and DeleteObject in the
// program's import table, through which the image library and the filters linked into it take their images
// and the sections they draw in. A section counts as the packed DIB its header describes.
class BlockWatch {
public:
  BlockWatch()
  {
    for (SLOT &s : slots_) {
      s.Slot = ImportSlot(s.Library, s.Function);
      if (!s.Slot) return;
    }
    for (SLOT &s : slots_) s.Real = *s.Slot;
    held = peak = 0;
    blocks.clear();
    sections.clear();
    for (SLOT &s : slots_) Put(s.Slot, s.Counting);
  }
  ~BlockWatch()
  {
    if (!Watching()) return;
    for (SLOT &s : slots_) Put(s.Slot, s.Real);
  }
  bool Watching() const
  {
    for (const SLOT &s : slots_)
      if (!s.Slot) return false;
    return true;
  }
  // The most bytes of blocks and sections taken during the watch held at once.
  uint64_t Peak() const { return peak; }

private:
  typedef HGLOBAL(WINAPI *ALLOC)(UINT, SIZE_T);
  typedef HGLOBAL(WINAPI *FREE)(HGLOBAL);
  typedef HBITMAP(WINAPI *SECTION)(HDC, const BITMAPINFO *, UINT, void **, HANDLE, DWORD);
  typedef BOOL(WINAPI *DELETEOBJECT)(HGDIOBJ);
  struct SLOT {
    const char *Library, *Function;
    void *Counting;
    void **Slot;
    void *Real;
  };
  enum { ALLOCSLOT, FREESLOT, SECTIONSLOT, DELETESLOT, SLOTS };
  static SLOT slots_[SLOTS];
  static std::map<HGLOBAL, uint64_t> blocks;
  static std::map<HGDIOBJ, uint64_t> sections;
  static uint64_t held, peak;

  template <class HANDLE_> static void Take(std::map<HANDLE_, uint64_t> &live, HANDLE_ h, uint64_t bytes)
  {
    live[h] = bytes;
    held += bytes;
    if (held > peak) peak = held;
  }
  template <class HANDLE_> static void Give(std::map<HANDLE_, uint64_t> &live, HANDLE_ h)
  {
    auto found = live.find(h);
    if (found == live.end()) return;
    held -= found->second;
    live.erase(found);
  }
  static HGLOBAL WINAPI CountingAlloc(UINT flags, SIZE_T bytes)
  {
    HGLOBAL block = ((ALLOC)slots_[ALLOCSLOT].Real)(flags, bytes);
    if (block) Take(blocks, block, bytes);
    return block;
  }
  static HGLOBAL WINAPI CountingFree(HGLOBAL block)
  {
    Give(blocks, block);
    return ((FREE)slots_[FREESLOT].Real)(block);
  }
  static HBITMAP WINAPI CountingSection(HDC dc, const BITMAPINFO *info, UINT usage, void **bits, HANDLE file,
                                        DWORD offset)
  {
    HBITMAP section = ((SECTION)slots_[SECTIONSLOT].Real)(dc, info, usage, bits, file, offset);
    if (section) {
      const BITMAPINFOHEADER &h = info->bmiHeader;
      const uint64_t entries = h.biBitCount > 8 ? 0 : h.biClrUsed ? h.biClrUsed : 1u << h.biBitCount;
      const uint64_t stride = ((uint64_t)h.biWidth * h.biBitCount + 31) / 32 * 4;
      Take(sections, (HGDIOBJ)section, h.biSize + 4 * entries + stride * (uint64_t)std::abs(h.biHeight));
    }
    return section;
  }
  static BOOL WINAPI CountingDelete(HGDIOBJ object)
  {
    Give(sections, object);
    return ((DELETEOBJECT)slots_[DELETESLOT].Real)(object);
  }

  // The import-table slot of a function of a system library in this program, or null.
  static void **ImportSlot(const char *library, const char *function)
  {
    BYTE *base = (BYTE *)GetModuleHandleA(nullptr);
    const IMAGE_NT_HEADERS *nt = (const IMAGE_NT_HEADERS *)(base + ((const IMAGE_DOS_HEADER *)base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto d = (const IMAGE_IMPORT_DESCRIPTOR *)(base + imports.VirtualAddress); d->Name; d++) {
      if (lstrcmpiA((const char *)(base + d->Name), library) || !d->OriginalFirstThunk) continue;
      auto names = (const IMAGE_THUNK_DATA *)(base + d->OriginalFirstThunk);
      auto slots = (IMAGE_THUNK_DATA *)(base + d->FirstThunk);
      for (; names->u1.AddressOfData; names++, slots++) {
        if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
        const IMAGE_IMPORT_BY_NAME *byName = (const IMAGE_IMPORT_BY_NAME *)(base + names->u1.AddressOfData);
        if (!strcmp((const char *)byName->Name, function)) return (void **)&slots->u1.Function;
      }
    }
    return nullptr;
  }
  static void Put(void **slot, void *function)
  {
    DWORD old;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
    *slot = function;
    VirtualProtect(slot, sizeof *slot, old, &old);
  }
};
BlockWatch::SLOT BlockWatch::slots_[SLOTS] = {
    {"kernel32.dll", "GlobalAlloc", (void *)CountingAlloc, nullptr, nullptr},
    {"kernel32.dll", "GlobalFree", (void *)CountingFree, nullptr, nullptr},
    {"gdi32.dll", "CreateDIBSection", (void *)CountingSection, nullptr, nullptr},
    {"gdi32.dll", "DeleteObject", (void *)CountingDelete, nullptr, nullptr}};
std::map<HGLOBAL, uint64_t> BlockWatch::blocks;
std::map<HGDIOBJ, uint64_t> BlockWatch::sections;
uint64_t BlockWatch::held, BlockWatch::peak;

// A run of a filter of the table: its name, the fixture of the source's image type and the parameters it
// changes from the factory values.
struct RUN {
  const char *Filter;
  const FIXTURE *Fixture;
  std::function<void(FILTERPARAM *)> Set;
};

const FIXTURE &T = fixtures[0], &G = fixtures[1], &P8 = fixtures[2], &P4 = fixtures[3], &M = fixtures[4];

FILTERPARAM FactoryRecord(HDIB source, const RUN &run)
{
  FILTERPARAM p = RecordFor(source);
  RestoreFilterDefaults(&p);
  p.MatteColour = 0xFFFFFF;
  if (run.Set) run.Set(&p);
  return p;
}

std::string Label(const RUN &run, int width, int height)
{
  return std::string(run.Filter) + " on a " + std::to_string(width) + " x " + std::to_string(height) + " " +
         run.Fixture->Name + " picture";
}

// The images written down for a run on a small picture are exactly the blocks the filter takes: the most
// held at once is the same number of bytes, and a byte less is refused.
void ExpectTheImagesOfTheRun(const RUN &run)
{
  const int width = 61, height = 43;
  const std::string label = Label(run, width, height);
  const int row = FilterRow(run.Filter);
  ASSERT_GE(row, 0) << label;
  ASSERT_TRUE(filtertype[row].Flags & (1u << run.Fixture->ImageType)) << label << ": not a type of its row";
  LockedDib source(MakeFixture(*run.Fixture, width, height));
  FILTERPARAM p = FactoryRecord(source.handle(), run);
  FILTERIMAGES written = FilterImagesWithin(FILTERMEMORY_UNLIMITED);
  FilterRunImages(row, width, height, run.Fixture->Bits, &p, &written);
  EXPECT_EQ(FilterImagesRefusal(&written), FILTERSIZE_OK) << label;
  EXPECT_EQ(FilterRunRefusal(row, source.handle(), &p, written.Peak), FILTERSIZE_OK) << label << ": just enough";
  // A byte short, the run is refused, or (Paper Curl's "Antialias") made smaller to fit.
  FILTERIMAGES shorter = FilterImagesWithin(written.Peak - 1);
  FilterRunImages(row, width, height, run.Fixture->Bits, &p, &shorter);
  if (FilterRunRefusal(row, source.handle(), &p, written.Peak - 1) == FILTERSIZE_OK) {
    EXPECT_LT(shorter.Peak, written.Peak) << label << ": a byte short";
    EXPECT_STREQ(run.Filter, "Paper Curl") << label << ": a byte short";
  }

  uint64_t taken = 0;
  {
    BlockWatch watch;
    ASSERT_TRUE(watch.Watching()) << "the import table lacks a function the watch stands in for";
    LockedDib result(filtertype[row].Function(source.handle(), &p));
    LockedDib mask(p.NewMask);
    taken = watch.Peak();
    EXPECT_TRUE(result) << label;
  }
  EXPECT_EQ(written.Peak, taken) << label;
}

} // namespace

// For small pictures, the images written down for a run are the blocks the filter takes: the enlarging
// filters with parameters that lead them down each of their ways, then every filter of the table with its
// factory settings on a picture of every image type its row allows (the filters that widen a paletted or
// grey source to true colour first, and those that make working images beside their result).
TEST(FilterRefusal, TheImagesOfARunAreTheBlocksTheFilterTakes)
{
  const RUN runs[] = {
      {"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 450; }},                    // three shears
      {"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 1234; }},                   // after a quarter turn
      {"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 300, p->RotatePreserve = 1; }},
      {"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 450, p->RotateShear = 0; }}, // sampled directly
      {"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 450, p->RotateDirection = 1; }},
      {"Rotate", &G, [](FILTERPARAM *p) { p->RotateAngle = 2001; }},
      {"Rotate", &P8, [](FILTERPARAM *p) { p->RotateAngle = 45; }},
      {"Rotate", &P4, [](FILTERPARAM *p) { p->RotateAngle = 3000, p->RotatePreserve = 1; }},
      {"Rotate", &M, [](FILTERPARAM *p) { p->RotateAngle = 455; }},
      {"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 900; }},
      {"Rotate", &T, nullptr},
      {"Shear", &T, nullptr},
      {"Shear", &G, [](FILTERPARAM *p) { p->ShearDegreeX = 45, p->ShearDegreeY = 22; }},
      {"Shear", &T, [](FILTERPARAM *p) { p->ShearDegreeX = 30, p->ShearDegreeY = 60; }},
      {"Shear", &T, [](FILTERPARAM *p) { p->ShearDegreeX = 30, p->ShearDegreeY = 30; }},
      {"Paper Curl", &T, nullptr}, // "Antialias": at twice the size
      {"Paper Curl", &T, [](FILTERPARAM *p) { p->CurlAntialias = 0, p->CurlDirection = 5; }},
      {"Frame", &T, nullptr},
      {"Frame", &T, [](FILTERPARAM *p) { p->FrameBevel = 0, p->FrameMatte = 31; }},
      {"Resize", &T, [](FILTERPARAM *p) { p->ResizeWidth = 150, p->ResizeFilter = 2; }},
      {"Resize", &T, [](FILTERPARAM *p) { p->ResizeWidth = 50, p->ResizeFilter = 0; }},
      {"Resize", &G, [](FILTERPARAM *p) { p->ResizeConstant = 0, p->ResizeWidth = 70, p->ResizeDepth = 260; }},
      {"Resize", &P8, [](FILTERPARAM *p) { p->ResizeWidth = 130; }},
      {"Resize", &M, [](FILTERPARAM *p) { p->ResizeWidth = 40; }},
      {"Tile", &T, [](FILTERPARAM *p) { p->TileWide = 200, p->TileDeep = 150; }},
      {"Tile", &P4, [](FILTERPARAM *p) { p->TileIntegral = 0, p->TileWide = 100, p->TileDeep = 70; }},
      {"Seamless", &T, nullptr},
      {"Seamless", &G, [](FILTERPARAM *p) { p->SeamlessMaintain = 1; }},
      {"Seamless", &P8, [](FILTERPARAM *p) { p->SeamlessMaintain = 1; }},
      {"Jigsaw", &T, nullptr},
      {"Jigsaw", &T, [](FILTERPARAM *p) { p->JigsawSize = 100; }},
      // Filters that make working images beside their result, by their other settings.
      {"Bayer Dither", &P4, [](FILTERPARAM *p) { p->BayerType = 0; }},
      {"Bayer Dither", &P8, [](FILTERPARAM *p) { p->BayerType = 1; }},
      {"Bayer Dither", &G, [](FILTERPARAM *p) { p->BayerType = 1; }},
      {"Bayer Dither", &T, [](FILTERPARAM *p) { p->BayerType = 0; }},
      {"Big Screen", &T, [](FILTERPARAM *p) { p->BigscreenSize = 8; }},
      {"Big Screen", &T, [](FILTERPARAM *p) { p->BigscreenSize = 96; }},
      // Filters whose result is like their source.
      {"Invert Colours", &P8, nullptr},
      {"Flip", &M, nullptr},
      {"Waves", &G, nullptr},
  };
  for (const RUN &run : runs) ExpectTheImagesOfTheRun(run);
  for (int row = 0; row < FILTER_COUNT; row++) {
    if (!filtertype[row].Function) continue;
    for (const FIXTURE &f : fixtures)
      if (filtertype[row].Flags & (1u << f.ImageType)) ExpectTheImagesOfTheRun({filtertype[row].Name, &f, nullptr});
  }
}

// Large sources, judged by size alone: each run is refused or not by the images it would make (an image no
// packed DIB can be, or more than the memory the program can take held at once).
TEST(FilterRefusal, LargeRunsAreRefusedByTheImagesTheyWouldMake)
{
  const uint64_t NOLIMIT = FILTERMEMORY_UNLIMITED;
  const struct {
    RUN Run;
    int Width, Height;
    uint64_t Available;
    int Refusal;
  } cases[] = {
      // 4.5 degrees at "Maximum quality": a canvas of 1.83 GB beside its crop of 1.39 GB.
      {{"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 45; }}, 20000, 20000, 3 * GiB, FILTERSIZE_TOOLARGE},
      {{"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 45; }}, 20000, 20000, 4 * GiB, FILTERSIZE_OK},
      // Sampled directly: the turned image of 1.39 GB and its mask.
      {{"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 45, p->RotateShear = 0; }}, 20000, 20000, 3 * GiB / 2, FILTERSIZE_OK},
      {{"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 45, p->RotateShear = 0; }}, 20000, 20000, GiB, FILTERSIZE_TOOLARGE},
      {{"Rotate", &P8, [](FILTERPARAM *p) { p->RotateAngle = 45; }}, 20000, 20000, GiB, FILTERSIZE_OK},
      {{"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 900; }}, 20000, 20000, 2 * GiB, FILTERSIZE_OK},
      {{"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 900; }}, 20000, 20000, GiB, FILTERSIZE_TOOLARGE},
      // A thin picture turned by 45 degrees: a square no packed DIB can be.
      {{"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 450; }}, 40000, 1, NOLIMIT, FILTERSIZE_TOOLARGE},
      {{"Rotate", &M, [](FILTERPARAM *p) { p->RotateAngle = 450; }}, 40000, 1, NOLIMIT, FILTERSIZE_OK},
      // The factory slants: a canvas of 5.1 GB.
      {{"Shear", &T, nullptr}, 20000, 20000, NOLIMIT, FILTERSIZE_TOOLARGE},
      {{"Shear", &T, nullptr}, 4000, 3000, 100 * MiB, FILTERSIZE_TOOLARGE},
      {{"Shear", &T, nullptr}, 4000, 3000, GiB, FILTERSIZE_OK},
      // "Antialias" that cannot be held leaves the curl at the picture's size, which can.
      {{"Paper Curl", &T, nullptr}, 10000, 10000, 3 * GiB / 2, FILTERSIZE_OK},
      {{"Paper Curl", &T, nullptr}, 10000, 10000, GiB / 2, FILTERSIZE_TOOLARGE},
      {{"Paper Curl", &T, nullptr}, 16000, 16000, NOLIMIT, FILTERSIZE_OK},
      {{"Frame", &T, nullptr}, 20000, 20000, GiB, FILTERSIZE_TOOLARGE},
      {{"Frame", &T, nullptr}, 20000, 20000, 2 * GiB, FILTERSIZE_OK},
      {{"Tile", &T, [](FILTERPARAM *p) { p->TileWide = p->TileDeep = 30000; }}, 100, 100, NOLIMIT, FILTERSIZE_TOOLARGE},
      {{"Tile", &T, [](FILTERPARAM *p) { p->TileWide = p->TileDeep = 10000; }}, 100, 100, 200 * MiB, FILTERSIZE_TOOLARGE},
      {{"Tile", &T, [](FILTERPARAM *p) { p->TileWide = p->TileDeep = 10000; }}, 100, 100, 400 * MiB, FILTERSIZE_OK},
      {{"Seamless", &T, nullptr}, 20000, 20000, NOLIMIT, FILTERSIZE_TOOLARGE},
      {{"Seamless", &M, nullptr}, 20000, 20000, GiB, FILTERSIZE_OK},
      {{"Resize", &T, [](FILTERPARAM *p) { p->ResizeWidth = 150; }}, 20000, 20000, NOLIMIT, FILTERSIZE_TOOLARGE},
      {{"Resize", &T, [](FILTERPARAM *p) { p->ResizeWidth = 0; }}, 20000, 20000, NOLIMIT, FILTERSIZE_EMPTY},
      // A 16-colour or grey source is dithered from its true-colour copy of 1.2 GB, beside the result; a
      // true-colour one as it is, into the 8-bit result alone.
      {{"Bayer Dither", &P4, nullptr}, 20000, 20000, GiB, FILTERSIZE_TOOLARGE},
      {{"Bayer Dither", &P4, nullptr}, 20000, 20000, 2 * GiB, FILTERSIZE_OK},
      {{"Bayer Dither", &G, [](FILTERPARAM *p) { p->BayerType = 0; }}, 20000, 20000, GiB, FILTERSIZE_TOOLARGE},
      {{"Bayer Dither", &T, nullptr}, 20000, 20000, 3 * GiB / 8, FILTERSIZE_OK},
      // Vignette's mask and the DIB section it is drawn in, beside the result.
      {{"Vignette", &G, nullptr}, 20000, 20000, GiB, FILTERSIZE_TOOLARGE},
      {{"Vignette", &G, nullptr}, 20000, 20000, 2 * GiB, FILTERSIZE_OK},
      // Every other filter makes at least its result, like its source.
      {{"Gaussian Blur", &T, nullptr}, 20000, 20000, GiB, FILTERSIZE_TOOLARGE},
      {{"Gaussian Blur", &T, nullptr}, 20000, 20000, 2 * GiB, FILTERSIZE_OK},
  };
  for (const auto &c : cases) {
    const std::string label = Label(c.Run, c.Width, c.Height) + " with " + std::to_string(c.Available / MiB) + " MiB";
    const int row = FilterRow(c.Run.Filter);
    ASSERT_GE(row, 0) << label;
    LockedDib small(MakeFixture(*c.Run.Fixture, 2, 2));
    FILTERPARAM p = FactoryRecord(small.handle(), c.Run);
    FILTERIMAGES run = FilterImagesWithin(c.Available);
    FilterRunImages(row, c.Width, c.Height, c.Run.Fixture->Bits, &p, &run);
    EXPECT_EQ(FilterImagesRefusal(&run), c.Refusal) << label << " (" << run.Peak / MiB << " MiB at once)";
  }
}

// The filter dialog's message for a run that no image can hold, on a real picture: a 40000 x 1 true-colour
// picture turned by 45 degrees, by each route, and slanted down by 30 degrees.
TEST(FilterRefusal, TheDialogRefusesATurnNoImageCanHold)
{
  LockedDib thin(MakeFixture(T, 40000, 1));
  ASSERT_TRUE(thin);
  const RUN runs[] = {{"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 450; }},
                      {"Rotate", &T, [](FILTERPARAM *p) { p->RotateAngle = 450, p->RotateShear = 0; }},
                      {"Shear", &T, [](FILTERPARAM *p) { p->ShearDegreeX = 30, p->ShearDegreeY = 60; }}};
  for (const RUN &run : runs) {
    FILTERPARAM p = FactoryRecord(thin.handle(), run);
    EXPECT_EQ(FilterRefusalMessage(FilterRow(run.Filter), thin.handle(), &p), IDS_FILTERSIZETOOLARGE)
        << Label(run, 40000, 1);
  }
  // A small turn of the same picture runs.
  FILTERPARAM p = FactoryRecord(thin.handle(), {"Rotate", &T, [](FILTERPARAM *q) { q->RotateAngle = 900; }});
  EXPECT_EQ(FilterRefusalMessage(FilterRow("Rotate"), thin.handle(), &p), 0);
}
