// The commands the frame window carries out itself.
#pragma once
#include <windows.h>
#include "dib.h"

// Carries out a frame command; false when the id is not one of the frame's (the caller passes it on).
bool RunFrameCommand(HWND frame, int id, UINT code, HWND control);
// Whether this build carries out command id; unknown ids count as carried out.
bool FrameCommandBuilt(int id);
// Opens a copy of image (which stays the caller's) as a new untitled document; the new window or 0.
HWND OpenImageAsNew(HWND frame, HDIB image);
