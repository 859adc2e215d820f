// Starting the paint program: with an image on its command line, without any configuration file, and
// maximized.
#include "session.h"


TEST_F(ProgramTest, OpensTheImageOfItsCommandLineAtFullSize)
{
  std::string path = SamplePng("start.png", 320, 240);
  HWND document = StartWithImage(path);
  ASSERT_TRUE(document);
  EXPECT_EQ(WindowText(program.Frame()), "Tintara");
  ASSERT_TRUE(program.Bar() && program.StatusBar() && program.Client());

  // The window is sized to the image at 100 percent: the client area shows exactly the picture, between
  // the two scroll bars, and the window lies inside the MDI client.
  SIZE client = ClientSize(document);
  EXPECT_EQ(client.cx, 320);
  EXPECT_EQ(client.cy, 240);
  RECT inClient = RectInParent(document);
  SIZE area = ClientSize(program.Client());
  EXPECT_EQ(inClient.right - inClient.left,
            320 + 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(inClient.bottom - inClient.top, 240 + 2 * GetSystemMetrics(SM_CYFRAME) +
                                                GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_GE(inClient.left, 0);
  EXPECT_GE(inClient.top, 0);
  EXPECT_LE(inClient.right, area.cx);
  EXPECT_LE(inClient.bottom, area.cy);

  // The bar's zoom box lists the eleven levels and shows 100 percent.
  HWND zoom = program.ZoomCombo();
  ASSERT_TRUE(zoom);
  static const int levels[] = {10, 20, 25, 50, 75, 100, 200, 400, 800, 1200, 1600};
  ASSERT_EQ(Ask(zoom, CB_GETCOUNT), 11);
  for (int i = 0; i < 11; i++) {
    char expected[64];
    snprintf(expected, sizeof expected, "%d percent", levels[i]);
    EXPECT_EQ(ComboItemText(zoom, i), expected);
  }
  EXPECT_EQ(Ask(zoom, CB_GETCURSEL), 5);

  // Nothing else came up: no logo and no dialog for a start with a file.
  EXPECT_TRUE(program.Dialogs().empty());
  Exit();
}

TEST_F(ProgramTest, StartsWithoutAConfigurationFileAndWritesOneAtExit)
{
  RemoveIni();
  ASSERT_TRUE(Start());

  // Without a file on the command line the logo comes up; a click closes it.
  HWND logo = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    logo = FindWindowA(LogoClass, nullptr);
    return logo != nullptr;
  })) << "no start-up logo";
  PostMessageA(logo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(logo); })) << "the logo stayed after a click";

  // The tip of the day may come up on a first start (the program posts it to itself at start, so it is
  // there, perhaps not yet shown, once the program has handled what it posted); Done closes it.
  ASSERT_TRUE(program.Settle());
  auto isTip = [](HWND d) { return GetDlgItem(d, 102) && GetDlgItem(d, 101); };
  HWND tip = nullptr;
  for (HWND d : program.Dialogs(false))
    if (isTip(d)) tip = program.WaitDialog([&](HWND shown) { return shown == d; });
  if (tip) {
    Click(tip, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(tip); }));
  }
  EXPECT_TRUE(program.Dialogs().empty());
  EXPECT_TRUE(program.Documents().empty());
  Exit();

  // The file holds every setting at its default and the program's folder.
  INIFILE ini = ReadIni();
  ASSERT_TRUE(ini.exists);
  ASSERT_GE(ini.lines.size(), 6u);
  EXPECT_EQ(ini.lines[0], ";Korvint Bresnolix Paint configuration file");
  EXPECT_EQ(ini.lines[1], ";Edit this at your own risk");
  EXPECT_EQ(ini.lines[2], ";KorvintBresnolixPaintProfessional 2.0a");
  EXPECT_EQ(ini.lines[5], "[Korvint Bresnolix Paint]");
  struct {
    const char *key, *value;
  } const defaults[] = {
      {"CreateBackups", "1"},       {"LogoDelay", "8000"},           {"DefaultWidth", "800"},
      {"DefaultDepth", "600"},      {"ThemeCurrent", "THEME_Lumaris.dll"}, {"StartMaximized", "0"},
      {"ShowStartupWindow", "1"},   {"ShowTipOfTheDay", "1"},        {"VersionNumber", "64"},
      {"PatchLevel", "28"},         {"BuildDate", "Jul  3 2008"},    {"ForRent", "This space for rent..."},
  };
  for (const auto &d : defaults) EXPECT_EQ(ini.keys[d.key], d.value) << d.key;
  EXPECT_EQ(ini.keys["ApplicationPath"], ProgramFolder());
  EXPECT_EQ(ini.keys["OpenPath"], ProgramFolder());
  for (const char *key : {"StickyWindowLeft", "StickyWindowTop", "StickyWindowRight", "StickyWindowBottom"})
    EXPECT_GE(ini.Number(key), 0) << key << ": the frame's rectangle was not recorded";
  EXPECT_TRUE(ini.menuItems.empty());
}

TEST_F(ProgramTest, ANewAccountGetsItsFoldersAndKeepsItsSettings)
{
  // No configuration folder at all: the installer never ran for this account.
  FreshAccount fresh;
  ASSERT_TRUE(fresh.Ready()) << "the configuration folder could not be set aside";
  ASSERT_TRUE(Start());
  Exit();
  INIFILE ini = ReadIni();
  EXPECT_TRUE(ini.exists) << "the settings were lost at exit";
  EXPECT_EQ(ini.keys["ShowStartupWindow"], "1");
  DWORD data = GetFileAttributesA((ConfigFolder() + "Tintara").c_str());
  EXPECT_TRUE(data != INVALID_FILE_ATTRIBUTES && (data & FILE_ATTRIBUTE_DIRECTORY)) << "no data folder";
}

TEST_F(ProgramTest, StartsMaximizedAndKeepsTheLastNormalRectangle)
{
  std::vector<std::string> ini = QuietStart();
  for (const char *line : {"StartMaximized = 1", "StickyWindowLeft = 50", "StickyWindowTop = 40",
                           "StickyWindowRight = 850", "StickyWindowBottom = 640", "ApplicationPath = C:\\elsewhere\\"})
    ini.push_back(line);
  WriteIni(ini);
  ASSERT_TRUE(Start());
  EXPECT_TRUE(WaitUntil([&] { return IsZoomed(program.Frame()) != FALSE; })) << "the frame is not maximized";
  Exit();
  // Closed while maximized: the rectangle recorded before stays; the program's folder replaces the
  // configured one.
  INIFILE after = ReadIni();
  EXPECT_EQ(after.Number("StartMaximized"), 1);
  EXPECT_EQ(after.Number("StickyWindowLeft"), 50);
  EXPECT_EQ(after.Number("StickyWindowTop"), 40);
  EXPECT_EQ(after.Number("StickyWindowRight"), 850);
  EXPECT_EQ(after.Number("StickyWindowBottom"), 640);
  EXPECT_EQ(after.keys["ApplicationPath"], ProgramFolder());
}

TEST_F(ProgramTest, EveryWayOfClosingTheFrameEndsTheProgram)
{
  struct {
    const char *name;
    UINT message;
    WPARAM wParam;
  } const ways[] = {{"WM_CLOSE", WM_CLOSE, 0}, {"Exit command", WM_COMMAND, 55}, {"system menu", WM_SYSCOMMAND, SC_CLOSE}};
  for (const auto &way : ways) {
    SCOPED_TRACE(way.name);
    Program session;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.WaitFrame());
    RemoveIni();
    PostMessageA(session.Frame(), way.message, way.wParam, 0);
    DWORD code = 99;
    EXPECT_TRUE(session.WaitExit(ActionWait, &code)) << "the program kept running";
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(ReadIni().exists) << "the configuration was not saved";
    WriteIni(QuietStart());
  }
}

TEST_F(ProgramTest, TheLogoIsSeenInFrontOfTheFrame)
{
  WriteIni({"ShowStartupWindow = 1", "LogoDelay = 60000", "ShowTipOfTheDay = 0"});
  ASSERT_TRUE(Start());
  HWND logo = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (logo = FindWindowA(LogoClass, nullptr)) != nullptr; })) << "no logo";

  // The logo's picture as the program's resources hold it; the logo draws it at (1, 1) of its client area.
  HMODULE exe = LoadLibraryExA((ProgramFolder() + "tintra.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_TRUE(exe);
  HBITMAP picture = (HBITMAP)LoadImageA(exe, MAKEINTRESOURCEA(9003), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  FreeLibrary(exe);
  ASSERT_TRUE(picture);
  BITMAP size;
  GetObjectA(picture, sizeof size, &size);
  std::vector<uint32_t> expected((size_t)size.bmWidth * size.bmHeight);
  BITMAPINFO bi = {};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), size.bmWidth, -size.bmHeight, 1, 32, BI_RGB};
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, picture, 0, size.bmHeight, expected.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  DeleteObject(picture);

  // On the screen, where the frame lies behind it, the picture shows (above the notice, which the logo
  // writes over the picture's lowest rows).
  const int rows = size.bmHeight - 40;
  std::string seen;
  bool shown = WaitUntil([&] {
    POINT origin = {1, 1};
    ClientToScreen(logo, &origin);
    RECT area = {origin.x, origin.y, origin.x + size.bmWidth, origin.y + rows};
    std::vector<uint32_t> screen = ScreenPixels(area);
    size_t differ = 0;
    for (size_t i = 0; i < screen.size(); i++) differ += (screen[i] & 0xFFFFFF) != (expected[i] & 0xFFFFFF);
    seen = std::to_string(differ) + " of " + std::to_string(screen.size()) + " pixels differ";
    return differ == 0;
  }, 5000);
  EXPECT_TRUE(shown) << "the logo is not in front: " << seen;
  RECT frame = WindowRect(program.Frame()), onTop = WindowRect(logo), both;
  EXPECT_TRUE(IntersectRect(&both, &frame, &onTop)) << "the frame does not lie behind the logo";
  PostMessageA(logo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(logo); }));
  Exit();
}

// A frame position from a larger screen or a damaged file: the frame opens within the screen's work area,
// and the position written back at exit lies within it too.
TEST_F(ProgramTest, OpensAnOffScreenFrameWithinTheWorkArea)
{
  RECT area;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
  const RECT stored[] = {{area.right - 620, area.top, area.right + 672, area.top + 460},
                         {-700, -300, area.right + 672, 460}};
  auto within = [&](const RECT &r) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom &&
           r.right - r.left >= 620 && r.bottom - r.top >= 460;
  };
  for (const RECT &s : stored) {
    SCOPED_TRACE(testing::Message() << "stored " << s.left << "," << s.top << " to " << s.right << "," << s.bottom);
    std::vector<std::string> ini = QuietStart();
    ini.push_back("StickyWindowLeft = " + std::to_string(s.left));
    ini.push_back("StickyWindowTop = " + std::to_string(s.top));
    ini.push_back("StickyWindowRight = " + std::to_string(s.right));
    ini.push_back("StickyWindowBottom = " + std::to_string(s.bottom));
    WriteIni(ini);
    ASSERT_TRUE(Start());
    const RECT frame = WindowRect(program.Frame());
    EXPECT_TRUE(within(frame)) << "the frame opened at " << frame.left << "," << frame.top << " to " << frame.right
                               << "," << frame.bottom;
    Exit();
    INIFILE after = ReadIni();
    const RECT written = {after.Number("StickyWindowLeft"), after.Number("StickyWindowTop"),
                          after.Number("StickyWindowRight"), after.Number("StickyWindowBottom")};
    EXPECT_TRUE(within(written)) << "written back as " << written.left << "," << written.top << " to "
                                 << written.right << "," << written.bottom;
    EXPECT_TRUE(EqualRect(&written, &frame)) << "the written position is not where the frame was";
  }
}
