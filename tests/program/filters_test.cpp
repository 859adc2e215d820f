// Filters of the running program: the filter dialog from the Filters menu, applied in place with an undo
// step or into a new document, and its remembered settings in the configuration file.
#include "session.h"
#include "gaussianblur.h"
#include "offeredfilters.h"

namespace {

const int GAUSSIAN_BLUR = 2049 + 19, CMD_UNDO = 50, CMD_SAVE = 57, CMD_SAVEAS = 104, CMD_CLOSE = 106;
const int FILTER_LIST = 112, PREVIEW = 107, APPLY_TO_DUPLICATE = 115;
const int RADIUS_BAR = 222, RADIUS_LABEL = 224, SIGMA_LABEL = 221;

// Opens the filter dialog with a filter command; null when it did not come.
HWND OpenFilterDialog(const Program &program, int command)
{
  program.Command(command);
  return program.WaitDialog([](HWND d) { return WindowText(d) == "Filter" && GetDlgItem(d, FILTER_LIST); });
}

// The filters the dialog's list offers, separated by commas.
std::string ListedFilters(HWND dialog)
{
  HWND list = GetDlgItem(dialog, FILTER_LIST);
  std::string names;
  LRESULT count = Ask(list, CB_GETCOUNT, 0, 0, 0);
  for (int i = 0; i < count; i++) names += (i ? ", " : "") + ComboItemText(list, i);
  return names;
}

// One page to the right on a parameter scroll bar, as a click in its trough gives.
void PageRight(HWND dialog, int bar)
{
  Ask(dialog, WM_HSCROLL, SB_PAGERIGHT, (LPARAM)GetDlgItem(dialog, bar), 0);
}

// Ends the dialog with a button and waits until it is gone.
bool Finish(HWND dialog, int button)
{
  Click(dialog, button);
  return WaitUntil([&] { return !IsWindow(dialog); });
}

// The library's blur of an image file with the given radius and sigma (tenths of a pixel).
HDIB LibraryBlur(const std::string &path, int radius, int sigma)
{
  LockedDib source(ReadPng(path));
  if (!source) return 0;
  FILTERPARAM param = {};
  param.ImageType = IMAGE_TRUECOLOUR;
  param.GaussianRadius = radius;
  param.GaussianSigma = sigma;
  return FilterGaussianBlur(source.handle(), &param);
}

// "" when the two images are equal pixel for pixel, else the first difference.
std::string Compare(const LockedDib &a, const LockedDib &b)
{
  if (!a || !b) return "missing image";
  if (a->biWidth != b->biWidth || a->biHeight != b->biHeight) return "sizes differ";
  for (int y = 0; y < a->biHeight; y++)
    for (int x = 0; x < a->biWidth; x++)
      if (a.pixel(x, y) != b.pixel(x, y))
        return "pixel " + std::to_string(x) + ", " + std::to_string(y) + ": " + std::to_string(a.pixel(x, y)) +
               " against " + std::to_string(b.pixel(x, y));
  return "";
}

// Saves the active document under a new name and reads the file back.
HDIB SaveActive(const Program &program, const std::string &path, int bits = 24)
{
  program.Command(CMD_SAVEAS);
  if (EnterFileName(program, path) != "") return 0;
  return WaitForImage(path, [bits](BITMAPINFOHEADER *bi) { return Depth(bi, bits); });
}

} // namespace

TEST_F(ProgramTest, GaussianBlurFromTheMenuAppliesInPlaceAndUndoRestores)
{
  std::string source = SamplePng("blur-source.png", 96, 64);
  HWND document = StartWithImage(source);
  ASSERT_TRUE(document);
  HWND dialog = OpenFilterDialog(program, GAUSSIAN_BLUR);
  ASSERT_TRUE(dialog) << "no filter dialog";
  EXPECT_EQ(ListedFilters(dialog), OfferedFilterNames(IMAGE_TRUECOLOUR));
  EXPECT_EQ(ControlText(dialog, FILTER_LIST), "Gaussian Blur");
  EXPECT_EQ(ControlText(dialog, RADIUS_LABEL), "4.0");
  EXPECT_EQ(ControlText(dialog, SIGMA_LABEL), "5.0");
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, RADIUS_BAR)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 225))) << "the unsharp amount belongs to another filter";

  // Preview, then a larger radius: OK runs the filter again with the radius shown.
  Click(dialog, PREVIEW);
  Ask(dialog, WM_NULL);
  PageRight(dialog, RADIUS_BAR);
  EXPECT_EQ(ControlText(dialog, RADIUS_LABEL), "16.3");
  ASSERT_TRUE(Finish(dialog, IDOK));

  LockedDib blurred(SaveActive(program, ScratchPath("blurred.png")));
  LockedDib expected(LibraryBlur(source, 163, 50));
  ASSERT_TRUE(blurred) << "nothing was saved";
  EXPECT_EQ(Compare(blurred, expected), "");

  // Undo gives the image back exactly.
  program.Command(CMD_UNDO);
  LockedDib undone(SaveActive(program, ScratchPath("undone.png")));
  ASSERT_TRUE(undone);
  EXPECT_EQ(CompareWithSample(undone, 96, 64, false), "");
  Exit();
}

TEST_F(ProgramTest, ApplyToDuplicateMakesANewDocumentAndLeavesTheSource)
{
  std::string source = SamplePng("duplicate-source.png", 64, 48);
  HWND original = StartWithImage(source);
  ASSERT_TRUE(original);
  HWND dialog = OpenFilterDialog(program, GAUSSIAN_BLUR);
  ASSERT_TRUE(dialog);
  Click(dialog, APPLY_TO_DUPLICATE);
  ASSERT_TRUE(Finish(dialog, IDOK));
  HWND copy = program.WaitDocuments(2);
  ASSERT_TRUE(copy && copy != original) << "no new document";
  EXPECT_NE(WindowText(copy).find("\\UntitledPicture"), std::string::npos) << WindowText(copy);
  EXPECT_EQ(WindowText(original), source);

  LockedDib result(SaveActive(program, ScratchPath("duplicate.png")));
  LockedDib expected(LibraryBlur(source, 40, 50));
  EXPECT_EQ(Compare(result, expected), "");

  // The source is unchanged and not modified: it closes without asking.
  ASSERT_TRUE(program.Activate(original));
  program.Command(CMD_CLOSE);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(original); })) << "the source was modified";
  EXPECT_TRUE(program.Dialogs().empty());
  Exit();
}

TEST_F(ProgramTest, OKAppliesTheChosenFilterAndUndoGivesBackTheImageTypeAndTheModifiedState)
{
  // Emboss previewed, then Invert Colours chosen in the list as a user chooses it: OK must apply the
  // inversion, not the embossed preview still shown.
  HWND document = StartWithImage(SamplePng("chosen.png", 48, 36));
  ASSERT_TRUE(document);
  HWND dialog = OpenFilterDialog(program, 2049 + 12);
  ASSERT_TRUE(dialog);
  ASSERT_EQ(ControlText(dialog, FILTER_LIST), "Emboss");
  Click(dialog, PREVIEW);
  Ask(dialog, WM_NULL);
  HWND list = GetDlgItem(dialog, FILTER_LIST);
  int invert = -1;
  for (int i = 0; i < Ask(list, CB_GETCOUNT, 0, 0, 0); i++)
    if (ComboItemText(list, i) == "Invert Colours") invert = i;
  ASSERT_GE(invert, 0);
  Ask(list, CB_SETCURSEL, (WPARAM)invert);
  Ask(dialog, WM_COMMAND, MAKEWPARAM(FILTER_LIST, CBN_SELCHANGE), (LPARAM)list);
  Ask(dialog, WM_COMMAND, MAKEWPARAM(FILTER_LIST, CBN_CLOSEUP), (LPARAM)list);
  ASSERT_TRUE(Finish(dialog, IDOK));
  LockedDib result(SaveActive(program, ScratchPath("chosen-after.png")));
  ASSERT_TRUE(result);
  std::string wrong;
  for (int y = 0; y < 36 && wrong.empty(); y++)
    for (int x = 0; x < 48 && wrong.empty(); x++)
      if ((COLORREF)result.pixel(x, y) != (SampleColour(x, y) ^ 0xFFFFFF)) wrong = std::to_string(x) + ", " + std::to_string(y);
  EXPECT_EQ(wrong, "") << "the pixel is not the inverted picture's";

  // A dither to two colours makes the document mono; after Undo it is a true-colour document again, and
  // its paper swatch opens the colour dialog, not the picker of a colour table's entries.
  program.Command(CMD_UNDO);
  dialog = OpenFilterDialog(program, 2049 + 2);
  ASSERT_TRUE(dialog);
  ASSERT_EQ(ControlText(dialog, FILTER_LIST), "Bayer Dither");
  HWND colours = GetDlgItem(dialog, 385);
  Ask(colours, CB_SETCURSEL, 0); // "2 colors"
  Ask(dialog, WM_COMMAND, MAKEWPARAM(385, CBN_CLOSEUP), (LPARAM)colours);
  ASSERT_TRUE(Finish(dialog, IDOK));
  program.Command(CMD_UNDO);
  ASSERT_TRUE(program.Settle());
  ASSERT_TRUE(Click(program.StatusBar(), 503));
  HWND picker = program.WaitDialog();
  ASSERT_TRUE(picker);
  EXPECT_EQ(WindowText(picker), "Color");
  Click(picker, IDCANCEL);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(picker); }));

  // A filter saved, then undone: the document no longer matches its file, so closing it asks.
  dialog = OpenFilterDialog(program, 2049 + 22); // Invert Colours
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(Finish(dialog, IDOK));
  Ask(program.Frame(), WM_COMMAND, CMD_SAVE);
  program.Command(CMD_UNDO);
  program.Command(CMD_CLOSE);
  EXPECT_NE(program.Answer(IDNO), "<no box>") << "the undone document closed without asking";
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(document); }));
  Exit();
}

TEST_F(ProgramTest, RememberedFilterSettingsGoToTheConfigurationFile)
{
  // A radius beyond its scroll bar's range in the file opens clamped, and is remembered clamped.
  std::vector<std::string> lines = QuietStart();
  lines.push_back("FilterGaussianRadius = 5000");
  lines.push_back("FilterGaussianSigma = 30");
  lines.push_back("DefaultFilterType = Unsharp Mask");
  WriteIni(lines);
  ASSERT_TRUE(StartWithImage(SamplePng("remember.png", 32, 32)));
  HWND dialog = OpenFilterDialog(program, 2048);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(ControlText(dialog, FILTER_LIST), "Unsharp Mask") << "the filter used last";
  EXPECT_EQ(ControlText(dialog, RADIUS_LABEL), "99.0");
  EXPECT_EQ(ControlText(dialog, SIGMA_LABEL), "3.0");
  ASSERT_TRUE(Finish(dialog, IDCANCEL));

  // Edited and cancelled: remembered all the same, and written at exit.
  dialog = OpenFilterDialog(program, GAUSSIAN_BLUR);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(ControlText(dialog, RADIUS_LABEL), "99.0");
  Ask(dialog, WM_HSCROLL, SB_PAGELEFT, (LPARAM)GetDlgItem(dialog, RADIUS_BAR), 0);
  EXPECT_EQ(ControlText(dialog, RADIUS_LABEL), "86.7");
  ASSERT_TRUE(Finish(dialog, IDCANCEL));
  Exit();
  INIFILE ini = ReadIni();
  EXPECT_EQ(ini.Number("FilterGaussianRadius"), 867);
  EXPECT_EQ(ini.Number("FilterGaussianSigma"), 30);
  EXPECT_EQ(ini.keys["DefaultFilterType"], "Unsharp Mask") << "only OK changes the filter used last";

  // Read back at the next start.
  ASSERT_TRUE(StartWithImage(SamplePng("remember.png", 32, 32)));
  dialog = OpenFilterDialog(program, GAUSSIAN_BLUR);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(ControlText(dialog, RADIUS_LABEL), "86.7");
  ASSERT_TRUE(Finish(dialog, IDOK));
  Exit();
  EXPECT_EQ(ReadIni().keys["DefaultFilterType"], "Gaussian Blur");
}

TEST_F(ProgramTest, UnsharpMaskOnAGreyDocument)
{
  HWND grey = StartWithGreyCopy("unsharp.png");
  ASSERT_TRUE(grey);
  // The grey copy as it stands, to run the library's filter on.
  std::string before = ScratchPath("unsharp-before.png");
  LockedDib source(SaveActive(program, before, 8));
  ASSERT_TRUE(source);
  HWND dialog = OpenFilterDialog(program, 2049 + 47);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(ControlText(dialog, FILTER_LIST), "Unsharp Mask");
  EXPECT_EQ(ListedFilters(dialog), OfferedFilterNames(IMAGE_GREY));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 225))) << "the amount of the unsharp mask";
  PageRight(dialog, 225); // amount 0.4 + 50 / 8 tenths
  EXPECT_EQ(ControlText(dialog, 227), "1.0");
  ASSERT_TRUE(Finish(dialog, IDOK));

  LockedDib sharpened(SaveActive(program, ScratchPath("unsharp-after.png"), 8));
  FILTERPARAM param = {};
  param.ImageType = IMAGE_GREY;
  param.GaussianRadius = 40;
  param.GaussianSigma = 50;
  param.UnsharpAmount = 10;
  param.UnsharpThreshold = 1;
  LockedDib expected(FilterUnsharpMaskImage(source.handle(), &param));
  EXPECT_EQ(Compare(sharpened, expected), "");
  Exit();
}

TEST_F(ProgramTest, AFilteredLargeImageKeepsItsWindowWithinTheClient)
{
  // A picture larger than the client, in a window that does not stand at the client's corner (documents
  // cascade from the tool box's edge): after a filter the whole window, caption buttons and scroll bars
  // included, stays within the client.
  HWND document = StartWithImage(SamplePng("large.png", 1800, 1400));
  ASSERT_TRUE(document);
  const SIZE client = ClientSize(program.Client());
  // Moved away from the top and made smaller, as a user may leave it.
  const RECT opened = RectInParent(document);
  ASSERT_GT(opened.left, 0) << "the window stands at the client's corner: nothing to show";
  SetWindowPos(document, nullptr, opened.left, 40, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitUntil([&] { return RectInParent(document).top == 40; }));
  const RECT before = RectInParent(document);
  HWND dialog = OpenFilterDialog(program, 2049 + 22); // Invert Colours
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(Finish(dialog, IDOK));
  Ask(document, WM_NULL);
  RECT after = RectInParent(document);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_LE(after.right, client.cx) << "the window reaches past the client's right edge";
  EXPECT_LE(after.bottom, client.cy) << "the window reaches past the client's bottom edge";
  EXPECT_EQ(after.right, client.cx) << "the window does not use the room it has";
  EXPECT_EQ(after.bottom, client.cy);
  Exit();
}
