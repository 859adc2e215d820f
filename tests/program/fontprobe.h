// What the font probe (fontprobe.dll, hooked into the paint program by the driver) and the driver share:
// the message that asks it, the shared memory it answers in.
#pragma once
#include <windows.h>

#define FONTPROBE_MESSAGE "TintaraFontProbe"
#define FONTPROBE_MEMORY "TintaraFontProbeAnswer"

struct FONTPROBEANSWER {
  HWND Window;   // the window asked about
  BOOL Known;    // the font could be read
  LOGFONTA Font; // the font it draws its text in
};
