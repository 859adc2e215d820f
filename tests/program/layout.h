// The layout of a window of the paint program as a user sees it: its shown controls keep clear of each
// other and inside the window, every text shows whole in the control's own font, and every number field
// is wide enough for the widest number its up-down control allows.
#pragma once
#include <string>
#include "driver.h"

// Every fault of the layout of the window's shown controls, one per line ("" when there is none):
// - two shown controls that overlap, unless one is a frame around the other (a group box, a static frame or
//   rectangle, a tab control) or one is an up-down control and the other its number field;
// - a shown control that reaches past the window's client area;
// - a label, push button, check box, radio button, group box caption or item of an unsorted drop-down
//   list (the program's own choices; a sorted list holds names found on the machine or in files) whose text
//   does not fit in its control in the control's own font (a label that wraps must show all its lines);
// - a number field narrower than the widest value the range of its up-down control allows (the up-down is
//   its buddy, or has its id plus 10000).
// A page the window holds (a child dialog, as a property sheet holds its pages) is checked the same way.
// The fonts are asked of the program itself, through a hook on the window's thread (fontprobe.dll beside
// the test).
std::string LayoutFaults(HWND window);
