// The general dialogs of the program driven from outside: the tip of the day by date and from the Help menu,
// the Setup sheet writing clamped values on OK and nothing on Cancel, the About box with the version of the
// built program, its credits and hidden screen, and the system information.
#include <string.h>
#include "session.h"

namespace {

enum { CMD_SETUP = 54, CMD_TIP = 136, CMD_ABOUT = 902, CMD_SYSINFO = 903 };
enum { TIPTEXT = 102, TIPTOMORROW = 101 };
enum { JPEGQUALITY = 114, NUDGESIZE = 120, WARNMANUAL = 115, CREATEBACKUPS = 119 };

// The tips of the program folder's tip file, as the tip box shows them: up to the first empty line, each
// backslash-n a line break.
std::vector<std::string> Tips()
{
  std::vector<std::string> tips;
  FILE *f = fopen((ProgramFolder() + "TINTRA.TIP").c_str(), "rt");
  if (!f) return tips;
  char line[1024];
  while (fgets(line, sizeof line, f)) {
    line[strcspn(line, "\n")] = 0;
    if (!line[0]) break;
    std::string tip;
    for (const char *p = line; *p; p++) {
      if (p[0] == '\\' && p[1] == 'n') {
        tip += '\n';
        p++;
      } else {
        tip += *p;
      }
    }
    tips.push_back(tip);
  }
  fclose(f);
  return tips;
}

long TodayPacked()
{
  SYSTEMTIME now;
  GetLocalTime(&now);
  return (long)((unsigned long)now.wYear | (unsigned long)now.wDay << 16 | (unsigned long)now.wMonth << 24);
}

bool IsTipBox(HWND d) { return GetDlgItem(d, TIPTEXT) && GetDlgItem(d, TIPTOMORROW) && !GetDlgItem(d, IDCANCEL); }

// Presses a dialog's button and waits until the dialog is gone.
void CloseWith(HWND dialog, int button)
{
  ASSERT_TRUE(Click(dialog, button));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); })) << "the dialog stayed";
}

HWND WaitSetup(const Program &program)
{
  return program.WaitDialog([](HWND d) { return WindowText(d) == "Setup" && Descendant(d, JPEGQUALITY); });
}

void Type(HWND sheet, int id, const char *text)
{
  HWND edit = Descendant(sheet, id);
  ASSERT_TRUE(edit) << id;
  EXPECT_TRUE(WaitUntil([&] {
    Ask(edit, WM_SETTEXT, 0, (LPARAM)text);
    return WindowText(edit) == text;
  }));
}

bool Checked(HWND sheet, int id) { return Ask(Descendant(sheet, id), BM_GETCHECK) == BST_CHECKED; }
void SetCheck(HWND sheet, int id, bool on) { Ask(Descendant(sheet, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED); }

// The built program's version as its version block gives it: "2.0a" and the patch level.
bool BuiltVersion(std::string *text, int *patch)
{
  std::string exe = ProgramFolder() + "tintra.exe";
  DWORD handle = 0, size = GetFileVersionInfoSizeA(exe.c_str(), &handle);
  if (!size) return false;
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(exe.c_str(), 0, size, block.data())) return false;
  VS_FIXEDFILEINFO *fixed = nullptr;
  UINT length = 0;
  char *product = nullptr;
  if (!VerQueryValueA(block.data(), "\\", (void **)&fixed, &length) || !fixed) return false;
  if (!VerQueryValueA(block.data(), "\\StringFileInfo\\040904E4\\ProductVersion", (void **)&product, &length) ||
      !product)
    return false;
  *text = product;
  *patch = LOWORD(fixed->dwFileVersionLS);
  return true;
}

} // namespace

TEST_F(ProgramTest, TipOfTheDayComesOncePerDayInTurnAndFromTheHelpMenu)
{
  std::vector<std::string> tips = Tips();
  ASSERT_GE(tips.size(), 3u) << "the program folder's TINTRA.TIP has too few tips";
  // The last tip is due and the last tip day is long past: the tip shows at start.
  WriteIni({"ShowStartupWindow = 0", "ShowTipOfTheDay = 1", "LastTipDate = 117639128",
            "TipOfTheDay = " + std::to_string(tips.size())});
  ASSERT_TRUE(Start());
  HWND tip = program.WaitDialog(IsTipBox);
  ASSERT_TRUE(tip) << "no tip of the day at the first start of the day";
  EXPECT_EQ(ControlText(tip, TIPTEXT), tips.back());
  EXPECT_EQ(Ask(GetDlgItem(tip, TIPTOMORROW), BM_GETCHECK), BST_CHECKED);
  CloseWith(tip, IDOK);

  // The Help menu's command shows the next tip: the list starts again with the first.
  ASSERT_TRUE(program.Command(CMD_TIP));
  tip = program.WaitDialog(IsTipBox);
  ASSERT_TRUE(tip);
  EXPECT_EQ(ControlText(tip, TIPTEXT), tips[0]);
  Exit();
  INIFILE ini = ReadIni();
  EXPECT_EQ(ini.Number("LastTipDate"), TodayPacked());
  EXPECT_EQ(ini.Number("TipOfTheDay"), 2);
  EXPECT_EQ(ini.Number("ShowTipOfTheDay"), 1);

  // Later the same day: no tip at start, and the command goes on with the second tip. Clearing "Show me
  // another tip tomorrow" switches the daily tip off.
  ASSERT_TRUE(Start());
  // The start is over once the program has handled what it posted itself at start (the tip would be one).
  ASSERT_TRUE(program.Settle());
  for (HWND d : program.Dialogs(false)) EXPECT_FALSE(IsTipBox(d)) << "a second tip on the same day";
  ASSERT_TRUE(program.Command(CMD_TIP));
  tip = program.WaitDialog(IsTipBox);
  ASSERT_TRUE(tip);
  EXPECT_EQ(ControlText(tip, TIPTEXT), tips[1]);
  Ask(GetDlgItem(tip, TIPTOMORROW), BM_SETCHECK, BST_UNCHECKED);
  CloseWith(tip, IDOK);
  Exit();
  ini = ReadIni();
  EXPECT_EQ(ini.Number("TipOfTheDay"), 3);
  EXPECT_EQ(ini.Number("ShowTipOfTheDay"), 0);
  EXPECT_EQ(ini.Number("LastTipDate"), TodayPacked());
}

TEST_F(ProgramTest, SetupClampsTypedValuesOnOkAndCancelKeepsEverything)
{
  WriteIni({"ShowStartupWindow = 0", "ShowTipOfTheDay = 0", "CreateBackups = 1", "WarnShowManual = 1",
            "JPEGQualityFactor = 75", "NudgeSize = 1"});
  ASSERT_TRUE(Start());
  struct {
    const char *quality, *nudge, *storedQuality, *storedNudge;
  } cases[] = {
      {"", "0", "1", "1"},         // empty and zero give the minimum
      {"250", "40", "100", "32"},  // too large gives the maximum
  };
  for (const auto &c : cases) {
    ASSERT_TRUE(program.Command(CMD_SETUP));
    HWND sheet = WaitSetup(program);
    ASSERT_TRUE(sheet) << "no Setup sheet";
    Type(sheet, JPEGQUALITY, c.quality);
    Type(sheet, NUDGESIZE, c.nudge);
    SetCheck(sheet, WARNMANUAL, false);
    CloseWith(sheet, IDOK);
    // The sheet shows the globals as OK left them.
    ASSERT_TRUE(program.Command(CMD_SETUP));
    sheet = WaitSetup(program);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(WindowText(Descendant(sheet, JPEGQUALITY)), c.storedQuality) << c.quality;
    EXPECT_EQ(WindowText(Descendant(sheet, NUDGESIZE)), c.storedNudge) << c.nudge;
    EXPECT_FALSE(Checked(sheet, WARNMANUAL));
    EXPECT_TRUE(Checked(sheet, CREATEBACKUPS));
    CloseWith(sheet, IDCANCEL);
  }

  // Cancel after changing everything keeps every value.
  ASSERT_TRUE(program.Command(CMD_SETUP));
  HWND sheet = WaitSetup(program);
  ASSERT_TRUE(sheet);
  Type(sheet, JPEGQUALITY, "7");
  Type(sheet, NUDGESIZE, "3");
  SetCheck(sheet, WARNMANUAL, true);
  SetCheck(sheet, CREATEBACKUPS, false);
  CloseWith(sheet, IDCANCEL);
  Exit();
  INIFILE ini = ReadIni();
  EXPECT_EQ(ini.Number("JPEGQualityFactor"), 100);
  EXPECT_EQ(ini.Number("NudgeSize"), 32);
  EXPECT_EQ(ini.Number("WarnShowManual"), 0);
  EXPECT_EQ(ini.Number("CreateBackups"), 1);
}

TEST_F(ProgramTest, AboutBoxShowsTheBuiltVersionWithCreditsAndHiddenScreen)
{
  std::string version;
  int patch = 0;
  ASSERT_TRUE(BuiltVersion(&version, &patch)) << "tintra.exe has no version block";
  ASSERT_TRUE(Start());
  ASSERT_TRUE(program.Command(CMD_ABOUT));
  HWND about = program.WaitDialog([](HWND d) { return GetDlgItem(d, 506) != nullptr; });
  ASSERT_TRUE(about) << "no About box";
  EXPECT_EQ(ControlText(about, 506), "Version " + version + " (patch " + std::to_string(patch) + ")");
  for (int id : {IDOK, 501, 504, 505, 508}) EXPECT_TRUE(GetDlgItem(about, id)) << id;
  // The box takes the size of its 680 x 510 picture.
  SIZE client = ClientSize(about);
  EXPECT_EQ(client.cx, 680);
  EXPECT_EQ(client.cy, 510);
  // The first button stands 218 pixels above the bottom edge, 114 from the right.
  RECT ok = RectInParent(GetDlgItem(about, IDOK));
  EXPECT_EQ(ok.left, 680 - 114);
  EXPECT_EQ(ok.top, 510 - 218);

  // Credits: the joined credit strings.
  ASSERT_TRUE(Click(about, 501));
  HWND credits = program.WaitDialog([&](HWND d) { return d != about && GetDlgItem(d, 101) && GetDlgItem(d, IDOK); });
  ASSERT_TRUE(credits) << "no credits box";
  EXPECT_EQ(ControlText(credits, 101).rfind("Credits and Legalities\r\n\r\n", 0), 0u) << ControlText(credits, 101);
  EXPECT_NE(ControlText(credits, 101).find("libpng"), std::string::npos);
  CloseWith(credits, IDOK);

  // The invisible spot on the picture opens the hidden screen.
  ASSERT_TRUE(Click(about, 508));
  HWND secret = program.WaitDialog([](HWND d) { return WindowText(d) == "You have found a secret screen..."; });
  ASSERT_TRUE(secret) << "no hidden screen";
  EXPECT_TRUE(GetDlgItem(secret, 5002) && GetDlgItem(secret, 102));
  CloseWith(secret, IDOK);
  CloseWith(about, IDOK);
  Exit();
}

TEST_F(ProgramTest, SystemInformationReportsTheScreen)
{
  ASSERT_TRUE(Start());
  ASSERT_TRUE(program.Command(CMD_SYSINFO));
  HWND box = program.WaitDialog([](HWND d) { return WindowText(d) == "System Information"; });
  ASSERT_TRUE(box) << "no system information";
  EXPECT_EQ(ControlText(box, 101), std::to_string(GetSystemMetrics(SM_CXSCREEN)));
  EXPECT_EQ(ControlText(box, 102), std::to_string(GetSystemMetrics(SM_CYSCREEN)));
  HDC screen = GetDC(nullptr);
  int bits = GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  const char *colours = bits >= 24 ? "16,777,216" : bits == 16 ? "65,536" : "";
  EXPECT_EQ(ControlText(box, 110), std::string("Your present Windows screen driver can display images having up to ") +
                                       colours + " colors without dithering.");
  EXPECT_FALSE(ControlText(box, 106).empty());
  OSVERSIONINFOA os = {sizeof os};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExA(&os);
#pragma GCC diagnostic pop
  EXPECT_EQ(ControlText(box, 105), std::to_string(os.dwMajorVersion) + "." + std::to_string(os.dwMinorVersion) +
                                       os.szCSDVersion);
  // Escape does nothing; OK closes.
  PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(program.Settle());
  EXPECT_TRUE(IsWindow(box) && IsWindowVisible(box));
  CloseWith(box, IDOK);
  Exit();
}
