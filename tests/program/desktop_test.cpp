// The paint program on a desktop smaller than 800 by 600 pixels: it shows the display warning and ends.
// The desktop is a virtual desktop of the system shell, whose windows are found from outside with the
// desktop functions. Like every windowed test it runs in a Wine prefix of its own.
#include "layout.h"
#include "session.h"

static const char DriverWarning[] =
    "Your present Windows screen driver can't display true color, or it's set to a resolution of less than "
    "800 x 600. Tintara will not run in this environment. Most computers can support better color "
    "reproduction. Click on Help for a discussion of upgrading your Windows screen driver.";

// Finds a window of a class on a desktop.
struct DESKTOPSEARCH {
  const char *cls;
  int control;  // a control the window must have, or 0
  HWND found;
};

static BOOL CALLBACK FindOnDesktop(HWND window, LPARAM param)
{
  DESKTOPSEARCH *s = (DESKTOPSEARCH *)param;
  // (Visibility cannot be judged from the default desktop: windows there read as hidden.)
  if (ClassOf(window) != s->cls) return TRUE;
  if (s->control && !GetDlgItem(window, s->control)) return TRUE;
  s->found = window;
  return FALSE;
}

static HWND FindWindowOnDesktop(HDESK desktop, const char *cls, int control)
{
  DESKTOPSEARCH s = {cls, control, nullptr};
  EnumDesktopWindows(desktop, FindOnDesktop, (LPARAM)&s);
  return s.found;
}

TEST_F(ProgramTest, RefusesADesktopSmallerThan800By600)
{
  INIFILE before = ReadIni();
  char windows[MAX_PATH] = "";
  GetWindowsDirectoryA(windows, sizeof windows);
  char name[64];
  snprintf(name, sizeof name, "tintrasmall%lu", GetCurrentProcessId());
  std::string shell = std::string(windows) + "\\explorer.exe";
  ASSERT_TRUE(program.StartThrough(shell, std::string("explorer.exe /desktop=") + name + ",640x480 " +
                                              Quoted(ProgramFolder() + "tintra.exe")));

  HDESK desktop = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (desktop = OpenDesktopA(name, 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE)) != nullptr; },
                        StartWait))
      << "the virtual desktop did not come";
  HWND box = nullptr, frame = nullptr;
  EXPECT_TRUE(WaitUntil(
      [&] {
        box = FindWindowOnDesktop(desktop, DialogClass, 103);
        frame = FindWindowOnDesktop(desktop, FrameClass, 0);
        return box && frame;
      },
      StartWait))
      << "no display warning on the small desktop";
  CloseDesktop(desktop);
  ASSERT_TRUE(box && frame);
  ASSERT_TRUE(program.Attach(frame));

  // The warning: its text, the picture, Help and Done; Done ends the program.
  EXPECT_EQ(ControlText(box, 103), DriverWarning);
  EXPECT_TRUE(GetDlgItem(box, 102) && GetDlgItem(box, 9));
  EXPECT_EQ(ControlText(box, IDOK), "Done");
  EXPECT_EQ(LayoutFaults(box), "") << "the display warning";
  Click(box, IDOK);
  DWORD code = 99;
  ASSERT_TRUE(program.WaitExit(ActionWait, &code)) << "the program kept running after Done";
  EXPECT_EQ(code, 0u);
  // Nothing of the configuration is saved on this path.
  INIFILE after = ReadIni();
  EXPECT_TRUE(after.exists);
  EXPECT_EQ(after.lines, before.lines);
}
