// A hook the driver puts on the paint program's interface thread: asked with the message it registers, it
// tells which font a window of the program draws its text in (the font the window answers WM_GETFONT with,
// else the system font a control without one draws in), by writing the font's description into the shared
// memory the driver made. Font handles mean nothing outside the process that made them: only the
// description crosses. It reads and changes nothing else of the program.
#include <windows.h>
#include "fontprobe.h"

extern "C" __declspec(dllexport) LRESULT CALLBACK FontProbeHook(int code, WPARAM wParam, LPARAM lParam)
{
  static const UINT ask = RegisterWindowMessageA(FONTPROBE_MESSAGE);
  const CWPSTRUCT *message = (const CWPSTRUCT *)lParam;
  if (code == HC_ACTION && message && message->message == ask) {
    HANDLE memory = OpenFileMappingA(FILE_MAP_WRITE, FALSE, FONTPROBE_MEMORY);
    FONTPROBEANSWER *answer = memory ? (FONTPROBEANSWER *)MapViewOfFile(memory, FILE_MAP_WRITE, 0, 0, sizeof *answer) : nullptr;
    if (answer) {
      HFONT font = (HFONT)SendMessageA(message->hwnd, WM_GETFONT, 0, 0);
      if (!font) font = (HFONT)GetStockObject(SYSTEM_FONT);
      answer->Known = GetObjectA(font, sizeof answer->Font, &answer->Font) == sizeof answer->Font;
      answer->Window = message->hwnd;
      UnmapViewOfFile(answer);
    }
    if (memory) CloseHandle(memory);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
