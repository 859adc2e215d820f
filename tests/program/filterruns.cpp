// Filters run through the program's menus and filter dialog, checked against the filters' own functions.
#include "filterruns.h"
#include <colordlg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <map>
#include <memory>
#include "filterparams.h"
#include "filtertable.h"
#include "imageutil.h"
#include "offeredfilters.h"
#include "painting.h"
#include "palette.h"
#include "programrandom.h"
#include "waves.h"

namespace {

const int CMD_UNDO = 50, CMD_SAVE = 57, CMD_OPEN = 58, CMD_FILTER = 2049;
const int FILTER_LIST = 112, PREVIEW = 107, RESTORE_DEFAULTS = 114;
const int PICTURE_WIDTH = 48, PICTURE_HEIGHT = 36;

const char *TypeName(int type)
{
  static const char *const names[] = {"true colour", "grey", "paletted", "mono"};
  return type >= IMAGE_TRUECOLOUR && type <= IMAGE_MONO ? names[type] : "no image type";
}

// A picture of an image type: the sample picture in true colour, its grey levels on the grey ramp, an
// 8-bit picture using every entry of a colour table of 256 colours, and a black and white one.
HDIB PictureOfType(int type, int width = PICTURE_WIDTH, int height = PICTURE_HEIGHT)
{
  BYTE palette[PALETTE_BYTES] = {};
  int bits = 24;
  if (type == IMAGE_GREY) {
    GetDefaultPalette(palette, nullptr, PALETTE_GREY);
    bits = 8;
  } else if (type == IMAGE_PALETTED) {
    MakeTestPalette(palette);
    bits = 8;
  } else if (type == IMAGE_MONO) {
    memset(palette + 3, 255, 3);
    bits = 1;
  }
  HDIB image = CreateDib(width, height, bits == 24 ? nullptr : palette, bits);
  if (!image) return 0;
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      const COLORREF c = SampleColour(x, y);
      int32_t value = (int32_t)c;
      if (type == IMAGE_GREY) value = GreyOf(c);
      else if (type == IMAGE_PALETTED) value = (x * 7 + y * 13) & 255;
      else if (type == IMAGE_MONO) value = GreyOf(c) >= 128;
      PutDibPixel(bi, x, y, value);
    }
  UnlockDib(image);
  return image;
}

// The colour 0x00BBGGRR of a pixel of any image.
COLORREF ColourOf(const LockedDib &image, int x, int y)
{
  const int32_t v = image.pixel(x, y);
  if (image->biBitCount > 8) return (COLORREF)v;
  const RGBQUAD &q = DibColourTable(image.get())[v];
  return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// "" when two images have the same size and depth and show the same colour at every pixel.
std::string CompareColours(const LockedDib &seen, const LockedDib &wanted)
{
  if (!seen || !wanted) return "missing image";
  if (seen->biWidth != wanted->biWidth || seen->biHeight != wanted->biHeight)
    return "size " + std::to_string(seen->biWidth) + " x " + std::to_string(seen->biHeight) + " instead of " +
           std::to_string(wanted->biWidth) + " x " + std::to_string(wanted->biHeight);
  if (seen->biBitCount != wanted->biBitCount)
    return std::to_string(seen->biBitCount) + " bits instead of " + std::to_string(wanted->biBitCount);
  for (int y = 0; y < seen->biHeight; y++)
    for (int x = 0; x < seen->biWidth; x++)
      if (ColourOf(seen, x, y) != ColourOf(wanted, x, y))
        return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " is " + std::to_string(ColourOf(seen, x, y)) +
               " instead of " + std::to_string(ColourOf(wanted, x, y));
  return "";
}

int RowNamed(const char *name)
{
  for (int row = 0; row < FILTER_COUNT; row++)
    if (strcmp(filtertype[row].Name, name) == 0) return row;
  return -1;
}

HWND DocumentTitled(const Program &program, const std::string &title)
{
  for (HWND d : program.Documents())
    if (WindowText(d) == title) return d;
  return nullptr;
}

// Opens a picture through File > Open; its document, or null.
HWND OpenPicture(const Program &program, const std::string &path)
{
  program.Command(CMD_OPEN);
  if (EnterFileName(program, path) != "") return nullptr;
  HWND document = nullptr;
  WaitUntil([&] { return (document = DocumentTitled(program, path)) != nullptr; });
  return document;
}

std::string ListedFilters(HWND dialog)
{
  HWND list = GetDlgItem(dialog, FILTER_LIST);
  std::string names;
  const LRESULT count = Ask(list, CB_GETCOUNT, 0, 0, 0);
  for (int i = 0; i < count; i++) names += (i ? ", " : "") + ComboItemText(list, i);
  return names;
}

void Press(HWND dialog, int id, UINT code = BN_CLICKED)
{
  Ask(dialog, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)GetDlgItem(dialog, id));
}

// The parameter row of a record field, or null.
const FILTERPARAMROW *RowOfField(int32_t FILTERPARAM::*field)
{
  FILTERPARAM probe;
  const size_t offset = (size_t)((const BYTE *)&(probe.*field) - (const BYTE *)&probe);
  for (const FILTERPARAMROW &row : filterparams)
    if (row.Field == offset) return &row;
  return nullptr;
}

// Types a number into a dialog's edit box: its text replaced, and the box's change told to the dialog as
// typing tells it.
void SetEditNumber(HWND dialog, int id, int32_t value)
{
  const std::string text = std::to_string(value);
  Ask(GetDlgItem(dialog, id), WM_SETTEXT, 0, (LPARAM)text.c_str());
  Press(dialog, id, EN_CHANGE);
}

// Sets one parameter through its control as a user would, and its field in the record the function gets.
std::string Set(HWND dialog, const FILTERSETTING &s, FILTERPARAM *expected)
{
  const FILTERPARAMROW *row = RowOfField(s.Field);
  if (!row) return "a field that is no parameter";
  const std::string name = "control " + std::to_string(row->Control);
  HWND control = GetDlgItem(dialog, row->Control);
  if (!control || !IsWindowVisible(control)) return name + " is not shown for this filter";
  switch (row->Kind) {
  case PARAM_SCROLL: // the thumb dragged to the position
    Ask(dialog, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, s.Value), (LPARAM)control);
    break;
  case PARAM_CHECK:
    if ((Ask(control, BM_GETCHECK) == BST_CHECKED) != (s.Value != 0)) Ask(control, BM_CLICK);
    break;
  case PARAM_LIST:
    Ask(control, CB_SETCURSEL, (WPARAM)s.Value);
    Press(dialog, row->Control, CBN_CLOSEUP);
    break;
  case PARAM_RADIO:
    Ask(GetDlgItem(dialog, s.Value ? row->Second : row->Control), BM_CLICK);
    break;
  case PARAM_SPIN: // the number typed into the box
    SetEditNumber(dialog, row->Control, s.Value);
    break;
  case PARAM_ANGLE: { // tenths of a degree, typed as degrees with one decimal
    char text[32];
    snprintf(text, sizeof text, "%d.%d", s.Value / 10, s.Value % 10);
    Ask(control, WM_SETTEXT, 0, (LPARAM)text);
    Press(dialog, row->Control, EN_CHANGE);
    // The dialog reads the degrees typed, times ten, truncated, within the range.
    const double tenths = strtod(text, nullptr) * 10.0;
    *ParamField(expected, *row) = !(tenths > 0) ? row->Minimum : tenths >= row->Maximum ? row->Maximum : (int32_t)tenths;
    return "";
  }
  default:
    return "the driver sets no control of the kind of " + name + " yet";
  }
  *ParamField(expected, *row) = ClampParam(*row, s.Value);
  return "";
}

// Writes the active document over its file (no dialog) and reads the file back once the save has ended.
HDIB SaveInPlace(const Program &program, const std::string &path)
{
  program.Command(CMD_SAVE);
  return WaitForImage(program, path, [](BITMAPINFOHEADER *) { return true; });
}

// The runs of the session so far, as their functions were called: what the program's generator went
// through before the current run.
struct EARLIERRUN {
  int Row;
  HDIB Picture;
  FILTERPARAM Record;
};

// The function's result for a run of a filter that draws from the generator: "" when one of the start
// seeds, followed by the draws of every earlier run, gives the saved image.
std::string CompareFromSeeds(const LockedDib &saved, int row, HDIB picture, FILTERPARAM expected,
                             const std::vector<EARLIERRUN> &earlier, STARTSEEDS seeds, std::string failure)
{
  for (uint32_t seed = seeds.First; seed <= seeds.Last && seed >= seeds.First; seed++) {
    ProgramSeed(seed);
    for (EARLIERRUN e : earlier) {
      HDIB discarded = filtertype[e.Row].Function(e.Picture, &e.Record);
      if (discarded) GlobalFree(discarded);
    }
    FILTERPARAM record = expected;
    LockedDib wanted(filtertype[row].Function(picture, &record));
    if (CompareColours(saved, wanted).empty()) return "";
  }
  return failure;
}

// Chooses the active true-colour document's paper colour as a user does: the status bar's paper swatch,
// then the red, green and blue boxes of the colour dialog and OK. "" when the dialog took the colour.
std::string ChoosePaperColour(const Program &program, COLORREF colour)
{
  const int PAPER_SWATCH = 503;
  if (!Click(program.StatusBar(), PAPER_SWATCH)) return "the paper swatch did not take the click";
  HWND dialog = program.WaitDialog([](HWND d) { return WindowText(d) == "Color"; });
  if (!dialog) return "no colour dialog";
  const int boxes[3] = {COLOR_RED, COLOR_GREEN, COLOR_BLUE};
  const int channels[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  for (int k = 0; k < 3; k++) {
    const std::string text = std::to_string(channels[k]);
    HWND box = GetDlgItem(dialog, boxes[k]);
    if (!box || !WaitUntil([&] {
          Ask(box, WM_SETTEXT, 0, (LPARAM)text.c_str());
          return WindowText(box) == text;
        }))
      return "the colour dialog did not take the colour";
  }
  Click(dialog, IDOK);
  return WaitUntil([&] { return !IsWindow(dialog); }) ? "" : "the colour dialog stayed open";
}

// Opens the filter dialog on a row through its menu command; "" when it came with that filter chosen among
// those the image type (with or without a selection) is offered.
std::string OpenFilterDialog(const Program &program, int row, int imageType, int hasSelection, HWND *dialog)
{
  program.Command(CMD_FILTER + row);
  *dialog = program.WaitDialog([](HWND d) { return WindowText(d) == "Filter" && GetDlgItem(d, FILTER_LIST); });
  if (!*dialog) return "no filter dialog";
  if (ControlText(*dialog, FILTER_LIST) != filtertype[row].Name)
    return "the dialog chose " + ControlText(*dialog, FILTER_LIST);
  if (ListedFilters(*dialog) != OfferedFilterNames(imageType, hasSelection)) return "the dialog offers " + ListedFilters(*dialog);
  return "";
}

// Closes the filter dialog and any message over it without applying anything.
void CancelFilterDialog(const Program &program, HWND dialog)
{
  for (HWND box : program.Dialogs())
    if (box != dialog) Click(box, IDOK);
  Click(dialog, IDCANCEL);
  WaitUntil([&] { return !IsWindow(dialog); });
}

// Filters that seed the program's generator from the clock in seconds at every run, and their forms that
// take the seed.
struct SEEDEDFILTER {
  const char *Filter;
  HDIB (*Seeded)(HDIB source, FILTERPARAM *param, uint32_t seed);
};
const SEEDEDFILTER seededfilters[] = {{"Water Drops", FilterWaterDropsSeeded}};

// The seeded form of a row's filter, or null.
const SEEDEDFILTER *SeededFilter(int row)
{
  for (const SEEDEDFILTER &seeded : seededfilters)
    if (strcmp(seeded.Filter, filtertype[row].Name) == 0) return &seeded;
  return nullptr;
}

// "" when the saved image is what a filter seeded from the clock makes of the picture with the seed of one
// of the seconds from the run's start to its end.
std::string CompareWithSeconds(const LockedDib &saved, const SEEDEDFILTER &seeded, HDIB picture, FILTERPARAM expected,
                               time_t started, time_t ended)
{
  std::string failure = "the run took no time";
  for (time_t t = started; t <= ended && !failure.empty(); t++) {
    FILTERPARAM record = expected;
    LockedDib wanted(seeded.Seeded(picture, &record, (uint32_t)t));
    failure = CompareColours(saved, wanted);
  }
  return failure;
}

// Opens the filter dialog on the run's filter with the active document's menu command, checks what it
// offers for the document's state, sets the run's parameters after "Restore defaults" (and the same in
// *expected), previews and presses OK; "" when the dialog closed after OK, else what went wrong (the dialog
// is then closed without applying). *started and *ended: the clock when the preview began and when the
// dialog had gone.
std::string RunDialog(const Program &program, const FILTERRUN &run, int row, int hasSelection, FILTERPARAM *expected,
                      time_t *started, time_t *ended)
{
  if (run.Before) run.Before();
  std::string failure;
  if (run.Paper != CLR_INVALID && (failure = ChoosePaperColour(program, run.Paper)) != "") return failure;
  HWND dialog = nullptr;
  failure = OpenFilterDialog(program, row, run.ImageType, hasSelection, &dialog);
  memset(expected, 0, sizeof *expected);
  RestoreFilterDefaults(expected);
  if (failure.empty()) {
    Press(dialog, RESTORE_DEFAULTS);
    // The dialog posts itself the resize read-outs as it restores, and they mark the result out of date:
    // let them pass first, as they do before any user's next click, or OK would run the filter again.
    if (!Settle(program.Frame())) failure = "the dialog did not settle after Restore defaults";
    for (const FILTERSETTING &s : run.Settings)
      if (failure.empty()) failure = Set(dialog, s, expected);
  }
  if (failure.empty() && run.Paper != CLR_INVALID) { // remembered through Cancel, run in a second opening
    const int REMEMBER = 113;
    if (Ask(GetDlgItem(dialog, REMEMBER), BM_GETCHECK) != BST_CHECKED) failure = "the dialog does not remember";
    CancelFilterDialog(program, dialog);
    if (failure.empty()) failure = OpenFilterDialog(program, row, run.ImageType, hasSelection, &dialog);
    if (failure.empty() && !Settle(program.Frame())) failure = "the dialog did not settle after opening";
    expected->MatteColour = run.Paper;
  }
  *started = time(nullptr);
  if (failure.empty()) {
    Press(dialog, PREVIEW);
    if (program.Dialogs().size() != 1) failure = "a message came with the preview";
  }
  if (!failure.empty()) {
    if (dialog) CancelFilterDialog(program, dialog);
    return failure;
  }
  Click(dialog, IDOK);
  if (!WaitUntil([&] { return !IsWindow(dialog); })) return "the dialog stayed open after OK";
  *ended = time(nullptr);
  return "";
}

// One run on a document opened from path, whose image is picture; "" when the saved result is what the
// filter's function makes of the picture. The run joins earlier.
std::string RunOne(const Program &program, HWND document, const std::string &path, HDIB picture, const FILTERRUN &run,
                   std::vector<EARLIERRUN> &earlier, STARTSEEDS seeds)
{
  const int row = RowNamed(run.Filter);
  if (row < 0 || !filtertype[row].Function) return "no filter of that name runs in this build";
  if (!program.Activate(document)) return "its document did not become active";
  FILTERPARAM expected = {};
  time_t started = 0, ended = 0;
  std::string failure = RunDialog(program, run, row, 0, &expected, &started, &ended);
  if (!failure.empty()) return failure;

  LockedDib saved(SaveInPlace(program, path));
  expected.ImageType = GetImageType(picture, nullptr);
  const FILTERPARAM record = expected;
  if (const SEEDEDFILTER *seeded = SeededFilter(row)) {
    failure = CompareWithSeconds(saved, *seeded, picture, record, started, ended);
  } else {
    LockedDib wanted(filtertype[row].Function(picture, &expected));
    if (expected.NewMask) GlobalFree(expected.NewMask);
    failure = CompareColours(saved, wanted);
    if (!failure.empty() && seeds.First <= seeds.Last)
      failure = CompareFromSeeds(saved, row, picture, record, earlier, seeds, failure);
  }
  earlier.push_back({row, picture, record});
  // One undo step gives the document back (shown by the next run on it and by the check at the end).
  Ask(program.Frame(), WM_COMMAND, CMD_UNDO);
  return failure;
}

} // namespace

void RunFilters(const Program &program, const std::vector<FILTERRUN> &runs, STARTSEEDS seeds)
{
  std::vector<EARLIERRUN> earlier;
  // One document per image type, and its picture as the program read it.
  struct DOCUMENT {
    HWND window = nullptr;
    std::string path;
    std::unique_ptr<LockedDib> picture;
  };
  std::map<int, DOCUMENT> documents;
  for (const FILTERRUN &run : runs) {
    if (documents.count(run.ImageType)) continue;
    DOCUMENT &d = documents[run.ImageType];
    d.path = ScratchPath(std::string("filters-") + TypeName(run.ImageType) + ".png");
    LockedDib made(PictureOfType(run.ImageType));
    ASSERT_TRUE(made && WritePng(d.path, made.handle())) << TypeName(run.ImageType);
    d.picture.reset(new LockedDib(ReadPng(d.path)));
    ASSERT_TRUE(*d.picture) << TypeName(run.ImageType);
    ASSERT_EQ(GetImageType(d.picture->handle(), nullptr), run.ImageType);
    d.window = OpenPicture(program, d.path);
    ASSERT_TRUE(d.window) << "no document for the " << TypeName(run.ImageType) << " picture";
  }
  for (size_t i = 0; i < runs.size(); i++) {
    const FILTERRUN &run = runs[i];
    const DOCUMENT &d = documents[run.ImageType];
    EXPECT_EQ(RunOne(program, d.window, d.path, d.picture->handle(), run, earlier, seeds), "")
        << run.Filter << " on the " << TypeName(run.ImageType) << " picture (run " << i << ")";
  }
  for (const auto &entry : documents) {
    ASSERT_TRUE(program.Activate(entry.second.window));
    LockedDib undone(SaveInPlace(program, entry.second.path));
    EXPECT_EQ(CompareColours(undone, *entry.second.picture), "") << "the " << TypeName(entry.first) << " document after Undo";
  }
}
namespace {

// The entry of a colour table of n entries nearest a colour (least sum of squared channel differences, the
// lowest index among equals).
int NearestEntry(const BYTE *palette, int n, COLORREF c)
{
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < n; i++) {
    const long dr = palette[3 * i] - GetRValue(c), dg = palette[3 * i + 1] - GetGValue(c), db = palette[3 * i + 2] - GetBValue(c);
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

// Makes wanted, a copy of the picture, what the picture becomes after a lift of block (its hole the paper
// colour, white or the entry the document takes for white) and a click that puts the filter's result of the block back at the
// block's corner through its mask (none: every pixel): by colour, each pixel the document's entry nearest its
// colour, when the picture has a colour table and the result another table or depth; the result's own values
// otherwise.
void PutCommittedSelection(const LockedDib &wanted, RECT block, const LockedDib &result, const LockedDib &mask)
{
  BYTE palette[PALETTE_BYTES], other[PALETTE_BYTES];
  const int entries = GetDibPalette(wanted.get(), palette);
  GetDibPalette(result.get(), other);
  const bool byColour = entries && (result->biBitCount != wanted->biBitCount || memcmp(palette, other, 3 * entries));
  const int32_t paper = entries ? FindPaletteColour(255, 255, 255, palette, entries) : 0xFFFFFF;
  for (int y = block.top; y < block.bottom; y++)
    for (int x = block.left; x < block.right; x++) wanted.put(x, y, paper);
  for (int y = 0; y < result->biHeight; y++)
    for (int x = 0; x < result->biWidth; x++)
      if (!mask || mask.pixel(x, y) == 1)
        wanted.put(block.left + x, block.top + y,
                   byColour ? NearestEntry(palette, entries, ColourOf(result, x, y)) : result.pixel(x, y));
}

} // namespace

void RunOnSelection(const Program &program, const FILTERRUN &run, int width, int height, RECT block)
{
  const int row = RowNamed(run.Filter);
  ASSERT_TRUE(row >= 0 && filtertype[row].Function) << run.Filter;
  // A file of its own for each run: a path already open would only bring its document forward.
  static int runs = 0;
  const std::string path = ScratchPath("selection-" + std::to_string(++runs) + ".png");
  LockedDib made(PictureOfType(run.ImageType, width, height));
  ASSERT_TRUE(made && WritePng(path, made.handle()));
  LockedDib picture(ReadPng(path));
  ASSERT_TRUE(picture);
  ASSERT_EQ(GetImageType(picture.handle(), nullptr), run.ImageType);
  HWND document = OpenPicture(program, path);
  ASSERT_TRUE(document && program.Activate(document));
  ChooseTool(document, 0);
  HWND tool = nullptr;
  ASSERT_EQ(DragTool(program, document, "KorvintBresnolixPaintRectSelect", block.left, block.top, block.right,
                     block.bottom, 0, &tool),
            "");
  ASSERT_TRUE(tool) << "nothing floats";
  FILTERPARAM expected = {};
  time_t started = 0, ended = 0;
  ASSERT_EQ(RunDialog(program, run, row, 1, &expected, &started, &ended), "") << run.Filter << " on a selection";
  // A click on the image away from the selection puts it in where it lies.
  Ask(document, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(width - 2, height - 2));
  Ask(document, WM_LBUTTONUP, 0, MAKELPARAM(width - 2, height - 2));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(tool); })) << "the click did not commit the selection";
  LockedDib saved(SaveInPlace(program, path));
  ASSERT_TRUE(saved);

  // The filter's result of the lifted block put in through its mask, for each seed a filter seeded from the
  // clock may have taken during the run.
  LockedDib lifted(CropImage(picture.handle(), &block));
  expected.ImageType = GetImageType(lifted.handle(), nullptr);
  const SEEDEDFILTER *seeded = SeededFilter(row);
  std::string failure = "the run took no time";
  for (time_t t = started; (seeded ? t <= ended : t == started) && !failure.empty(); t++) {
    FILTERPARAM record = expected;
    LockedDib result(seeded ? seeded->Seeded(lifted.handle(), &record, (uint32_t)t)
                            : filtertype[row].Function(lifted.handle(), &record));
    LockedDib mask(record.NewMask);
    LockedDib wanted(DuplicateObject(picture.handle()));
    ASSERT_TRUE(result && wanted);
    PutCommittedSelection(wanted, block, result, mask);
    failure = CompareColours(saved, wanted);
  }
  EXPECT_EQ(failure, "") << run.Filter << " on a selection of a " << TypeName(run.ImageType)
                         << " picture, committed by a click";
}

std::string RefusedRun(const Program &program, const FILTERRUN &run, int width, int height, int button)
{
  const int row = RowNamed(run.Filter);
  if (row < 0 || !filtertype[row].Function) return "no filter of that name runs in this build";
  const std::string path = ScratchPath(std::string("refused-") + run.Filter + ".png");
  LockedDib made(PictureOfType(run.ImageType, width, height));
  if (!made || !WritePng(path, made.handle())) return "no picture";
  LockedDib picture(ReadPng(path));
  HWND document = OpenPicture(program, path);
  if (!picture || !document || !program.Activate(document)) return "no document";
  HWND dialog = nullptr;
  std::string failure = OpenFilterDialog(program, row, run.ImageType, 0, &dialog);
  FILTERPARAM expected = {};
  if (failure.empty()) {
    Press(dialog, RESTORE_DEFAULTS);
    if (!Settle(program.Frame())) failure = "the dialog did not settle after Restore defaults";
  }
  for (const FILTERSETTING &s : run.Settings)
    if (failure.empty()) failure = Set(dialog, s, &expected);
  // Clicked, not pressed: the message is a modal box of its own, over the dialog (which has a control 101
  // and an OK button of its own too).
  const auto isBox = [](HWND d) { return GetDlgItem(d, 101) && GetDlgItem(d, IDOK); };
  if (failure.empty()) {
    Click(dialog, button);
    HWND box = program.WaitDialog(isBox, ActionWait, dialog);
    failure = box ? ControlText(box, 101) : "<no box>";
    if (box) Click(box, IDOK);
    WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); });
    // One command, one message: nothing more comes once the program has done what the click started.
    if (box && Settle(program.Frame()))
      for (HWND more : program.Dialogs())
        if (more != dialog && isBox(more)) {
          failure += " and then: " + ControlText(more, 101);
          Click(more, IDOK);
        }
    if (box && !IsWindow(dialog)) failure += " (the filter dialog closed)";
  }
  if (dialog) CancelFilterDialog(program, dialog);
  // The document is as it was opened.
  LockedDib after(SaveInPlace(program, path));
  const std::string changed = CompareColours(after, picture);
  if (!changed.empty()) failure += " (the document changed: " + changed + ")";
  return failure;
}
