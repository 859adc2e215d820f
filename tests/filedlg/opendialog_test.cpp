// The open dialog with preview, run for real and operated like a user would.
#include "config.h"
#include "dialogdriver.h"
#include "filedlgtest.h"
#include "globals.h"
#include <gtest/gtest.h>

namespace {

// Each test runs against a fresh folder holding four images written by the real plug-ins and two
// broken files. The members are initialised before SetUp runs, so index and preview keep the
// globals' values from before the test, and TearDown writes them back.
class OpenDialog : public ::testing::Test {
protected:
  TempFolder folder{"filedlg-open"};
  int32_t index = ImageFileOpenIndex, preview = ShowFileOpenPreview;
  char path[MAX_PATH + 1] = "";

  void SetUp() override
  {
    hInst = GetModuleHandleA(nullptr);
    ImageFileOpenIndex = 1;
    ShowFileOpenPreview = 1;
    // There is one file per depth that the preview test checks: 24 bits as PNG, 8 and 1 bits as
    // BMP, and 4 bits as PCX, with the sizes that its expected table repeats.
    WritePicture(folder, "picture.png", MakeHalvesPicture(100, 50));
    WritePicture(folder, "indexed.bmp", MakeIndexedPicture(40, 30, 8));
    WritePicture(folder, "mono.bmp", MakeIndexedPicture(9, 7, 1));
    WritePicture(folder, "sixteen.pcx", MakeIndexedPicture(12, 5, 4));
    // A PNG signature followed by rubbish, and a BMP header that claims far more than the file holds.
    folder.WriteBytes("broken.png", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 1, 2, 3});
    // The header is copied over the start of a zeroed 60-byte block, so the file is exactly 60
    // bytes long.
    std::vector<BYTE> bmp(60, 0);
    const BYTE head[] = {'B', 'M', 60, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0x10, 0x27, 0, 0,
                         0x10, 0x27, 0, 0, 1, 0, 24, 0};
    memcpy(bmp.data(), head, sizeof head);
    folder.WriteBytes("broken.bmp", bmp);
  }
  void TearDown() override
  {
    ImageFileOpenIndex = index;
    ShowFileOpenPreview = preview;
  }
  void StartIn(const std::string &start) { snprintf(path, sizeof path, "%s", start.c_str()); }
};

// ---- Choosing a file --------------------------------------------------------------------------------

TEST_F(OpenDialog, StartsInTheFolderOfThePathAndReturnsTheChosenFile)
{
  // This is the folder above the temporary folder, which the dialog should show when the start
  // path has no trailing backslash.
  std::string parent = folder.Path().substr(0, folder.Path().rfind('\\'));
  struct CASE {
    std::string start, folder;
  } cases[] = {
      {folder.Path() + "\\", folder.Path()},
      {folder.File("elsewhere.bmp"), folder.Path()},
      {folder.Path(), parent}, // without a closing backslash the last name counts as a file name
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.start);
    StartIn(c.start);
    // typed starts non-empty, so the check for an empty name proves that the step read the box.
    std::string shown, typed = "x";
    {
      // The steps run in the order written. The braces end the driver before the checks, which
      // read what the first step stored.
      DialogDriver driver({
          [&](HWND d) {
            shown = DialogFolder(d);
            typed = FileNameText(d);
            return TypeFileName(d, folder.File("picture.png").c_str());
          },
          [](HWND d) { return Press(d, IDOK); },
      });
      EXPECT_NE(GetOpenImageFileName(nullptr, path), 0);
    }
    EXPECT_EQ(lstrcmpiA(shown.c_str(), c.folder.c_str()), 0) << shown;
    EXPECT_EQ(typed, "") << "the dialog starts without a file name";
    EXPECT_EQ(lstrcmpiA(path, folder.File("picture.png").c_str()), 0) << path;
  }
}

TEST_F(OpenDialog, CancelReturnsZeroAndAnEmptyBuffer)
{
  // 4 is set before the dialog, so finding 4 afterwards shows that the cancel did not store the
  // choice of position 5.
  ImageFileOpenIndex = 4;
  StartIn(folder.File("picture.png"));
  {
    DialogDriver driver({
        [](HWND d) { return ChooseFileType(d, 5); },
        [](HWND d) { return TypeFileName(d, "picture.png"); },
        [](HWND d) { return Press(d, IDCANCEL); },
    });
    EXPECT_EQ(GetOpenImageFileName(nullptr, path), 0);
  }
  EXPECT_STREQ(path, "");
  EXPECT_EQ(ImageFileOpenIndex, 4) << "a cancelled dialog remembers nothing";
}

TEST_F(OpenDialog, ShowsAndRemembersTheFilterIndex)
{
  // Index 3 shows as combo position 2, and choosing position 5 stores index 6: the remembered
  // index is the zero-based position plus one.
  ImageFileOpenIndex = 3;
  StartIn(folder.Path() + "\\");
  int shownFirst = -1;
  std::string typeText;
  {
    DialogDriver driver({
        [&](HWND d) {
          shownFirst = FileTypePosition(d);
          return ChooseFileType(d, 5);
        },
        [&](HWND d) {
          typeText = ControlText(GetDlgItem(d, cmb1));
          return TypeFileName(d, "picture.png");
        },
        [](HWND d) { return Press(d, IDOK); },
    });
    EXPECT_NE(GetOpenImageFileName(nullptr, path), 0);
  }
  EXPECT_EQ(shownFirst, 2) << "GIF files, the third pair";
  EXPECT_EQ(typeText, "PNG files");
  EXPECT_EQ(ImageFileOpenIndex, 6);
}

// ---- The preview ------------------------------------------------------------------------------------

struct PaneState {
  bool white = false;
  COLORREF left = 0, right = 0, aboveImage = 0, topRow = 0, bottomRow = 0, belowImage = 0;
};

// Renders the pane once, through the hook, into a grey 138 x 138 surface and samples it. Columns
// 20 and 117 fall in the left and right halves of the scaled picture, and column 69 crosses the
// band of rows in which a 100 x 50 picture lies.
PaneState DrawPane(HWND hook)
{
  PaneDrawing pane(hook, 138);
  PaneState s;
  s.white = pane.InsideIsWhite();
  s.left = pane.At(20, 60);
  s.right = pane.At(117, 60);
  // Rows 33 and 103 lie just outside the picture's band and rows 34 and 102 just inside it, so a
  // band that is one row off fails.
  s.aboveImage = pane.At(69, 33);
  s.topRow = pane.At(69, 34);
  s.bottomRow = pane.At(69, 102);
  s.belowImage = pane.At(69, 103);
  return s;
}

TEST_F(OpenDialog, PreviewShowsTheSelectedImageAndItsInformation)
{
  StartIn(folder.Path() + "\\");
  ImageFileOpenIndex = 7; // all image files
  struct SEEN {
    std::string name, text;
    bool loaded = false;
    int width = 0, height = 0, bits = 0;
  };
  std::vector<SEEN> seen;
  PaneState picture, broken;
  COLORREF onScreenLeft = 0, onScreenRight = 0, onScreenTop = 0;
  RECT places[3] = {};
  bool checked = false;
  // Makes a step that selects the named file and records the info text, whether OpenPreviewImage
  // is set, and that image's size and depth. name is copied into the step because select returns
  // before the step runs, while seen is shared by reference.
  auto select = [&](const char *name) {
    return [&, name](HWND d) {
      if (!SelectListItem(d, name)) return false;
      SEEN s;
      s.name = name;
      s.text = ControlText(GetDlgItem(HookDialog(d, IDC_OPENPREVIEW), IDC_OPENPREVIEWINFO));
      s.loaded = OpenPreviewImage != nullptr;
      if (s.loaded) GetBitmapDimensions(OpenPreviewImage, &s.width, &s.height, &s.bits, nullptr);
      seen.push_back(s);
      return true;
    };
  };
  {
    DialogDriver driver({
        [&](HWND d) {
          HWND hook = HookDialog(d, IDC_OPENPREVIEW);
          checked = IsDlgButtonChecked(hook, IDC_OPENPREVIEWSHOW) == BST_CHECKED;
          for (int i = 0; i < 3; i++) {
            GetWindowRect(GetDlgItem(hook, IDC_OPENPREVIEW + i), &places[i]);
            // A RECT is two POINTs in a row, so mapping two points converts the whole rectangle
            // from screen coordinates to the hook's client coordinates.
            MapWindowPoints(HWND_DESKTOP, hook, (POINT *)&places[i], 2);
          }
          return true;
        },
        select("picture.png"),
        [&](HWND d) {
          HWND hook = HookDialog(d, IDC_OPENPREVIEW);
          picture = DrawPane(hook);
          // The pane on the screen, painted by the system's own request.
          HWND pane = GetDlgItem(hook, IDC_OPENPREVIEW);
          RECT r;
          GetClientRect(pane, &r);
          // UpdateWindow makes the pending paint happen now, so the pixels read next are the ones
          // the pane's own paint put on the screen.
          UpdateWindow(pane);
          HDC dc = GetDC(pane);
          // One fifth and four fifths of the way across the middle row land in the left and right
          // halves of the picture. Row 3 sits near the top edge, where the test expects white.
          onScreenLeft = GetPixel(dc, r.right / 5, r.bottom / 2);
          onScreenRight = GetPixel(dc, r.right * 4 / 5, r.bottom / 2);
          onScreenTop = GetPixel(dc, r.right / 2, 3);
          ReleaseDC(pane, dc);
          return true;
        },
        select("broken.png"),
        [&](HWND d) {
          broken = DrawPane(HookDialog(d, IDC_OPENPREVIEW));
          return true;
        },
        select("indexed.bmp"), select("broken.bmp"), select("mono.bmp"),
        select("sixteen.pcx"),
        [](HWND d) { return Press(d, IDCANCEL); },
    });
    EXPECT_EQ(GetOpenImageFileName(nullptr, path), 0);
  }
  EXPECT_EQ(OpenPreviewImage, nullptr) << "freed with the dialog";
  EXPECT_TRUE(checked);
  const int tops[3] = {35, 180, 204};
  for (int i = 0; i < 3; i++) EXPECT_EQ(places[i].top, tops[i]) << "control " << IDC_OPENPREVIEW + i;
  EXPECT_EQ(places[0].left, places[1].left);

  // Colors is two to the power of the depth, so 24 bits gives 16,777,216, 8 gives 256, 1 gives 2
  // and 4 gives 16. The broken files give no text and no image.
  struct EXPECTED {
    const char *name, *text;
    int width, height, bits;
  } expected[] = {
      {"picture.png", "Width: 100\nDepth: 50\nColors: 16,777,216", 100, 50, 24},
      {"broken.png", "", 0, 0, 0},
      {"indexed.bmp", "Width: 40\nDepth: 30\nColors: 256", 40, 30, 8},
      {"broken.bmp", "", 0, 0, 0},
      {"mono.bmp", "Width: 9\nDepth: 7\nColors: 2", 9, 7, 1},
      {"sixteen.pcx", "Width: 12\nDepth: 5\nColors: 16", 12, 5, 4},
  };
  ASSERT_EQ(seen.size(), sizeof expected / sizeof expected[0]);
  for (size_t i = 0; i < seen.size(); i++) {
    SCOPED_TRACE(seen[i].name);
    EXPECT_EQ(seen[i].text, expected[i].text);
    EXPECT_EQ(seen[i].loaded, expected[i].width != 0);
    EXPECT_EQ(seen[i].width, expected[i].width);
    EXPECT_EQ(seen[i].height, expected[i].height);
    EXPECT_EQ(seen[i].bits, expected[i].bits);
  }

  // 100 x 50 in a pane of 138 x 138: 138 percent, 138 x 69, rows 34 to 102, clipped inside the edge.
  EXPECT_EQ(picture.left, LeftColour);
  EXPECT_EQ(picture.right, RightColour);
  EXPECT_EQ(picture.aboveImage, White());
  EXPECT_NE(picture.topRow, White());
  EXPECT_NE(picture.bottomRow, White());
  EXPECT_EQ(picture.belowImage, White());
  EXPECT_EQ(onScreenLeft, LeftColour);
  EXPECT_EQ(onScreenRight, RightColour);
  EXPECT_EQ(onScreenTop, White());
  EXPECT_TRUE(broken.white) << "a file that cannot be read leaves the pane white";
}

TEST_F(OpenDialog, PreviewCheckBoxHidesAndShowsWithoutReloading)
{
  StartIn(folder.Path() + "\\");
  ImageFileOpenIndex = 7;
  ShowFileOpenPreview = 0;
  bool checkedAtStart = true;
  HDIB loaded = nullptr, afterOff = nullptr, afterOn = nullptr;
  std::string textOn, textOff;
  PaneState hiddenAtStart, off, on;
  int32_t flagOff = -1, flagOn = -1;
  {
    DialogDriver driver({
        [&](HWND d) {
          checkedAtStart = IsDlgButtonChecked(HookDialog(d, IDC_OPENPREVIEW), IDC_OPENPREVIEWSHOW) == BST_CHECKED;
          return SelectListItem(d, "picture.png");
        },
        [&](HWND d) {
          HWND hook = HookDialog(d, IDC_OPENPREVIEW);
          loaded = OpenPreviewImage;
          textOff = ControlText(GetDlgItem(hook, IDC_OPENPREVIEWINFO));
          hiddenAtStart = DrawPane(hook);
          // BM_CLICK toggles the box as a user's click would. The global and the held image are
          // read right after each click.
          SendMessageA(GetDlgItem(hook, IDC_OPENPREVIEWSHOW), BM_CLICK, 0, 0);
          flagOn = ShowFileOpenPreview;
          // The held image is the same handle after each click, so turning the preview on or off
          // does not load the file again.
          afterOn = OpenPreviewImage;
          on = DrawPane(hook);
          textOn = ControlText(GetDlgItem(hook, IDC_OPENPREVIEWINFO));
          SendMessageA(GetDlgItem(hook, IDC_OPENPREVIEWSHOW), BM_CLICK, 0, 0);
          flagOff = ShowFileOpenPreview;
          afterOff = OpenPreviewImage;
          off = DrawPane(hook);
          return true;
        },
        [](HWND d) { return Press(d, IDCANCEL); },
    });
    GetOpenImageFileName(nullptr, path);
  }
  EXPECT_FALSE(checkedAtStart);
  ASSERT_NE(loaded, nullptr) << "the file is loaded while the preview is off";
  EXPECT_EQ(textOff, "Width: 100\nDepth: 50\nColors: 16,777,216");
  EXPECT_TRUE(hiddenAtStart.white);
  EXPECT_EQ(flagOn, 1);
  EXPECT_EQ(afterOn, loaded);
  EXPECT_EQ(on.left, LeftColour);
  EXPECT_EQ(textOn, textOff);
  EXPECT_EQ(flagOff, 0);
  EXPECT_EQ(afterOff, loaded);
  EXPECT_TRUE(off.white);
  EXPECT_EQ(ShowFileOpenPreview, 0);
}

} // namespace
