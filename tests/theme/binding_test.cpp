// Binding a theme library: the silent fallback, refused libraries, a bound test theme whose every call is
// logged, and the real Lumaris theme.
#include "themetest.h"
#include "modalbox.h"
#include "theme.h"

namespace {

// The text that every refused library must show, once, in a box.
const char InitError[] = "There has been an error initializing the current theme for this application. The "
                         "default theme will be used.";

// Each test starts with an empty theme log and ends unbound, so no library or logged call carries
// over into the next test.
class Binding : public ::testing::Test {
protected:
  void SetUp() override
  {
    hInst = GetModuleHandleA(nullptr);
    ClearThemeLog();
  }
  void TearDown() override { COMMONTHEMEDeInit(); }
  // Every test binds with the same four numbers, which the expected logs spell out as
  // GetSupport(14) and Init(14,2,0,28).
  static int Bind(const char *name) { return COMMONTHEMEInit(14, 2, 0, 28, name); }
  // A module has a handle only while it is loaded in this process, so this turns false once the
  // library is released.
  static bool IsLoaded(const std::string &path) { return GetModuleHandleA(path.c_str()) != nullptr; }
};

TEST_F(Binding, NoThemeFolderGivesTheBuiltInLookSilently)
{
  ProgramFolderCopy folder({}, false);
  ModalAnswer answer(IDOK);
  EXPECT_EQ(Bind("THEME_Lumaris.dll"), 0);
  EXPECT_TRUE(answer.Texts().empty());
  // 34 for metric 1 and no bitmap are the built-in look, which later tests use to tell that no
  // theme is bound.
  EXPECT_EQ(COMMONTHEMEGetMetric(1), 34);
  EXPECT_EQ(COMMONTHEMEGetBitmap(0), nullptr);
}

TEST_F(Binding, FilesThatAreNoLibraryOrLieOutsideTheThemeFolderAreIgnoredSilently)
{
  ProgramFolderCopy folder({});
  folder.AddFile("THEME_Fake.dll", "not a library");
  std::string outside = folder.ThemeFolder() + "..\\THEME_Probe.dll";
  ASSERT_TRUE(CopyFileA((ProgramFolder() + "themetest\\THEME_Probe.dll").c_str(), outside.c_str(), FALSE));
  ModalAnswer answer(IDOK);
  // A file that is no library, paths leading out of the theme folder with either separator, an
  // empty name and a missing file.
  for (const char *name : {"THEME_Fake.dll", "..\\THEME_Probe.dll", "../THEME_Probe.dll", "", "THEME_None.dll"}) {
    EXPECT_EQ(Bind(name), 0) << name;
    // 25 for metric 2 is the built-in value, so every name left the built-in look in place.
    EXPECT_EQ(COMMONTHEMEGetMetric(2), 25) << name;
  }
  EXPECT_TRUE(answer.Texts().empty());
  // An empty log shows that the probe copied beside the theme folder was never called.
  EXPECT_EQ(ThemeLog(), "");
  DeleteFileA(outside.c_str());
}

// Libraries that lack an export or fail to start are refused with a message; only a library whose
// THEMEInit succeeded is shut down again.
TEST_F(Binding, RefusedLibrariesShowTheMessageAndLeaveTheBuiltInLook)
{
  struct Case {
    const char *file;
    const char *log;
  } cases[] = {
    {"THEME_NoSmall.dll", "NoSmall:GetSupport(14);NoSmall:Init(14,2,0,28);NoSmall:DeInit;"},
    {"THEME_Refuse.dll", "Refuse:GetSupport(14);Refuse:Init(14,2,0,28);"},
  };
  ProgramFolderCopy folder({"THEME_NoSmall.dll", "THEME_Refuse.dll"});
  for (const Case &c : cases) {
    // The log is cleared and a new answer made per case, so each case sees only its own calls and
    // boxes.
    ClearThemeLog();
    ModalAnswer answer(IDOK);
    EXPECT_EQ(Bind(c.file), 0) << c.file;
    ASSERT_EQ(answer.Texts().size(), 1u) << c.file;
    EXPECT_EQ(answer.Texts()[0], InitError);
    EXPECT_EQ(ThemeLog(), c.log);
    EXPECT_FALSE(IsLoaded(folder.ThemeFolder() + c.file)) << c.file;
    EXPECT_EQ(COMMONTHEMEGetMetric(1), 34);
    EXPECT_EQ(COMMONTHEMEGetBitmap(0), nullptr);
    Surface surface(30, 30);
    RECT rect = {0, 0, 25, 25};
    // With nothing bound, the built-in drawing serves the call and returns 1.
    EXPECT_EQ(COMMONTHEMEDrawButton(nullptr, surface.dc(), &rect, 8, 0), 1); // the built-in look draws
    EXPECT_EQ(COMMONTHEMEDeInit(), 1);
    // The number of DeInit calls must not grow: NoSmall's one came during its refusal, and Refuse
    // gets none because its Init failed.
    EXPECT_EQ(CountInLog(ThemeLog(), "DeInit"), CountInLog(c.log, "DeInit")) << "shut down twice";
  }
}

TEST_F(Binding, ABoundThemeGetsEveryCallWithItsArgumentsAndGivesTheResults)
{
  ProgramFolderCopy folder({"THEME_Probe.dll"});
  ASSERT_EQ(Bind("THEME_Probe.dll"), 1);
  EXPECT_EQ(ThemeLog(), "Probe:GetSupport(14);Probe:Init(14,2,0,28);");
  // The probe answers 1000 + index for any index, so -1 gives 999.
  for (int index : {-1, 1, 4, 11, 12, 17})
    EXPECT_EQ(COMMONTHEMEGetMetric(index), 1000 + index);

  struct Size {
    int index, width, height;
  } sizes[] = {{0, 10, 30}, {2, 5, 6}, {1, 0, 0}};
  for (const Size &s : sizes) {
    HDIB image = COMMONTHEMEGetBitmap(s.index);
    int width = 0, height = 0;
    if (image) {
      GetBitmapDimensions(image, &width, &height, nullptr, nullptr);
      GlobalFree(image);
    }
    EXPECT_EQ(width, s.width) << s.index;
    EXPECT_EQ(height, s.height) << s.index;
  }

  Surface surface(40, 40);
  RECT rect = {2, 3, 27, 28};
  ClearThemeLog();
  // The log shows ODS_SELECTED as 1 and then the rectangle's four sides, and the probe paints its
  // top-left pixel (2, 3) as RGB(1, 2, 3).
  EXPECT_EQ(COMMONTHEMEDrawButton(nullptr, surface.dc(), &rect, 8, ODS_SELECTED), 78);
  EXPECT_EQ(surface.At(2, 3), RGB(1, 2, 3));
  EXPECT_EQ(COMMONTHEMEDrawTool(nullptr, surface.dc(), &rect, 3, 2), 93);
  EXPECT_EQ(COMMONTHEMEDrawToolbarBackground(nullptr, surface.dc()), 55);
  EXPECT_EQ(ThemeLog(), "Probe:DrawButton(8,1,2,3,27,28);Probe:DrawTool(3,2);Probe:DrawToolbarBackground;");

  ClearThemeLog();
  EXPECT_EQ(COMMONTHEMEDeInit(), 1);
  EXPECT_EQ(ThemeLog(), "Probe:DeInit;");
  EXPECT_FALSE(IsLoaded(folder.ThemeFolder() + "THEME_Probe.dll"));
  EXPECT_EQ(COMMONTHEMEGetMetric(1), 34);
  // A second DeInit with nothing bound still returns 1 and adds nothing to the log.
  EXPECT_EQ(COMMONTHEMEDeInit(), 1); // nothing bound: nothing to release
  EXPECT_EQ(ThemeLog(), "Probe:DeInit;");
}

// The theme that comes with the program, from bin\theme.
TEST_F(Binding, TheLumarisThemeBindsFromTheProgramFolder)
{
  char saved[CONFIG_TEXT_LENGTH + 1];
  // ApplicationPath is pointed at the program folder for this test and copied back from saved at
  // its end.
  strcpy(saved, ApplicationPath);
  std::string folder = ProgramFolder();
  snprintf(ApplicationPath, sizeof ApplicationPath, "%s", folder.c_str()); // with its closing backslash
  ModalAnswer answer(IDOK);
  ASSERT_EQ(Bind("THEME_Lumaris.dll"), 1);
  EXPECT_TRUE(answer.Texts().empty());
  EXPECT_TRUE(IsLoaded(folder + "theme\\THEME_Lumaris.dll"));

  EXPECT_NE(COMMONTHEMEGetMetric(1), 34);
  // Under Lumaris metric 1 must exceed metric 3, and metrics 2, 3, 12 and 13 must each exceed 20.
  EXPECT_GT(COMMONTHEMEGetMetric(1), COMMONTHEMEGetMetric(3));
  for (int index : {2, 3, 12, 13}) EXPECT_GT(COMMONTHEMEGetMetric(index), 20) << index;
  EXPECT_EQ(COMMONTHEMEGetMetric(17), -1);

  struct Picture {
    int index, width, height;
  } pictures[] = {{0, 128, 40}, {2, 48, 48}, {1, 0, 0}, {3, 0, 0}};
  for (const Picture &p : pictures) {
    HDIB image = COMMONTHEMEGetBitmap(p.index);
    int width = 0, height = 0, bits = 0;
    if (image) {
      EXPECT_TRUE(GetBitmapDimensions(image, &width, &height, &bits, nullptr));
      EXPECT_EQ(bits, 24);
      GlobalFree(image);
    }
    EXPECT_EQ(width, p.width) << p.index;
    EXPECT_EQ(height, p.height) << p.index;
  }

  // Each look of a button and a tool draws, and each differs from the others.
  RECT rect = {0, 0, 27, 27};
  ButtonWindow window;
  Surface normal(27, 27), pressed(27, 27), disabled(27, 27), current(27, 27), idle(27, 27), none(27, 27);
  EXPECT_EQ(COMMONTHEMEDrawButton(window.button, normal.dc(), &rect, 8, 0), 1);
  EXPECT_EQ(COMMONTHEMEDrawButton(window.button, pressed.dc(), &rect, 8, ODS_SELECTED), 1);
  EXPECT_EQ(COMMONTHEMEDrawButton(window.button, disabled.dc(), &rect, 8, ODS_DISABLED), 1);
  EXPECT_EQ(COMMONTHEMEDrawTool(nullptr, idle.dc(), &rect, 6, 0), 1);
  EXPECT_EQ(COMMONTHEMEDrawTool(nullptr, current.dc(), &rect, 6, 2), 1);
  EXPECT_EQ(COMMONTHEMEDrawTool(nullptr, none.dc(), &rect, 6, 1), 1);
  // An untouched surface of the default ground colour; any surface equal to it would show that
  // nothing was drawn.
  Surface blank(27, 27);
  for (const Surface *s : {&normal, &pressed, &disabled, &idle, &current, &none}) EXPECT_FALSE(s->SameAs(blank));
  EXPECT_FALSE(normal.SameAs(pressed));
  EXPECT_FALSE(normal.SameAs(disabled));
  EXPECT_FALSE(idle.SameAs(current));
  EXPECT_FALSE(idle.SameAs(none));
  // A hidden 60 by 36 popup serves as the toolbar window whose background is drawn.
  HWND bar = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 60, 36, nullptr, nullptr, nullptr, nullptr);
  Surface background(60, 36);
  EXPECT_EQ(COMMONTHEMEDrawToolbarBackground(bar, background.dc()), 1);
  // Pixels near the top and bottom of the same column differ.
  EXPECT_NE(background.At(5, 1), background.At(5, 34)); // a gradient from top to bottom
  DestroyWindow(bar);

  EXPECT_EQ(COMMONTHEMEDeInit(), 1);
  // DeInit must also unload the library from the process.
  EXPECT_FALSE(IsLoaded(folder + "theme\\THEME_Lumaris.dll"));
  strcpy(ApplicationPath, saved);
}

} // namespace
