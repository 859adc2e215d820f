// Program-wide handles of the paint program.
#include "globals.h"

// These are zero until start-up assigns them; EnableCommand and CheckCommand test hwndmain and
// hwndbar for null before using them.
HINSTANCE hInst;
HWND hwndmain;
HWND hwndclient;
HWND hwndbar;
HWND hwndtoolbox;
HWND hwndsettings;
HWND statusbar;

HBRUSH backbrush;
HBRUSH barbrush;
HBRUSH logobrush;
HFONT controlfont;
HFONT smallcontrolfont;

char appName[] = "KorvintBresnolixPaintProfessional 0.00";
const char szAppName[] = "KorvintBresnolixPaintProfessional";
