// showready: waits until the running paint program shows a document and nothing in front of it, for
// the screenshot script. It clicks the start-up logo away, closes the tip of the day, waits for a
// document window titled with the given path, and prints the frame's window rectangle as
// "WIDTHxHEIGHT+LEFT+TOP" (the geometry form of the screenshot tools). Exit code 0 when ready, 1 when the
// program did not get there within a minute.
//   showready.exe <image path>
#include <stdio.h>
#include "driver.h"

// Waits until a window and every window inside it are painted.
static void PaintedTree(HWND window)
{
  Painted(window);
  for (HWND child : ChildWindows(window, nullptr)) PaintedTree(child);
}

int main(int argc, char **argv)
{
  if (argc != 2) {
    fprintf(stderr, "usage: showready <image path>\n");
    return 2;
  }
  std::string path = argv[1];
  Program program;
  HWND frame = nullptr;
  if (!WaitUntil([&] { return (frame = FindWindowA(FrameClass, nullptr)) != nullptr; }, StartWait) ||
      !program.Attach(frame)) {
    fprintf(stderr, "showready: no paint program came up\n");
    return 1;
  }
  bool ready = WaitUntil(
      [&] {
        if (HWND logo = FindWindowA(LogoClass, nullptr)) PostMessageA(logo, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        for (HWND d : program.Dialogs())
          if (GetDlgItem(d, 102) && GetDlgItem(d, 101)) Click(d, IDOK);  // the tip of the day
        HWND document = program.ActiveDocument();
        return document && WindowText(document) == path && !FindWindowA(LogoClass, nullptr) &&
               program.Dialogs().empty();
      },
      StartWait);
  if (!ready) {
    program.Detach();
    fprintf(stderr, "showready: the document %s did not come up\n", path.c_str());
    return 1;
  }
  // The program has finished painting what it just showed: the frame and every window in it.
  program.Settle();
  PaintedTree(program.Frame());
  RECT r = WindowRect(program.Frame());
  program.Detach();  // the program stays for the screenshot
  printf("%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
  return 0;
}
