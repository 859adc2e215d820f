// System information: the screen, the network and slow-machine flags, the Windows version, the registered
// owner and organisation, and how many colours the display shows without dithering.
#pragma once
#include <windows.h>

// Fills owner and organisation (at least MAX_PATH characters each) from the registry, falling back to the
// user names of the log-on key, then to "User" and the system volume's serial number, then to "Unknown user".
// Returns 1 when the owner is known.
int GetMachineName(char *owner, char *organisation);

// The colours a display of bits per pixel shows: 2 to the power min(bits, 24).
long long DisplayColours(int bits);

// Runs "SysInfoBox"; returns 1.
int ShowSysInfo(HWND parent);
INT_PTR CALLBACK SysInfoProcProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
