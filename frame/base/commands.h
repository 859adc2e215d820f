// How the windows of the paint program talk: the private messages, the Edit command bits of a mouse-down,
// the window classes and the command ids of the menus, the bar, the status bar and the tool box.
#pragma once
#include <windows.h>

// Private messages (w wParam, l lParam).
#define UM_UPDATE (WM_USER + 101)            // tool: attach and fit; settings: show tool l; status bar: redraw
#define UM_FOCUSDOCUMENT (WM_USER + 102)     // frame: clear the keyboard focus
#define UM_UPDATEMENUS (WM_USER + 103)       // document: menu state for this document
#define UM_MOVEBY (WM_USER + 115)            // tool box, settings: move by (low word dx, high word dy)
#define UM_GREYLEVELCHANGED (WM_USER + 116)  // grey-level selector's parent: w level, l its RGB
#define UM_SETGREYLEVEL (WM_USER + 119)      // grey-level selector: set level w, or nearest to RGB l
#define UM_GETGREYCOLOUR (WM_USER + 120)     // grey-level selector: RGB of the current level
#define UM_REDRAWBUTTONS (WM_USER + 121)     // button bar: redraw every button
#define UM_ZOOMCHANGED (WM_USER + 200)       // tool: w old ViewMode, l new
#define UM_DOCUMENTSIZED (WM_USER + 201)     // tool: refit after the document was sized
#define UM_DOCUMENTSCROLLED (WM_USER + 202)  // tool: follow the scroll
#define UM_FONTCHANGED (WM_USER + 203)       // tool: rebuild the text font
#define UM_COLOURCHANGED (WM_USER + 204)     // tool, settings: w 1 paint, 2 fill, 4 paper; l the colour
#define UM_MODIFIED (WM_USER + 205)          // document: the image changed
#define UM_BRUSHCHANGED (WM_USER + 206)      // tool: rebuild the brush
#define UM_RESTARTTOOL (WM_USER + 207)       // wand or lasso: commit and start afresh
#define UM_SELECTTOOL (WM_USER + 208)        // tool box: make w the current tool of the top document
#define UM_SELECTIONREPLACED (WM_USER + 209) // selector: drop the draw copy and redraw
#define UM_OPENIMAGEASNEW (WM_USER + 210)    // frame: open a copy of image l as a new document
#define UM_KEEPTOOLWINDOWS (WM_USER + 211)   // frame: its tool box and settings window back in front of it
#define UM_COLOURDIALOGLAYOUT (WM_USER + 25) // colour dialog: add the value labels and widen
#define UM_COLOURDIALOGMATCH (WM_USER + 26)  // colour dialog: select the matching named colour
#define UM_SHOWTIP (WM_USER + 1024)          // tool tip: w 1 show at screen point l, w 0 hide

// Command bits above the mouse-key bits of a WM_LBUTTONDOWN that the Edit menu sends to a document.
#define TPF_CUT 0x10000
#define TPF_PASTE 0x200000
#define TPF_CLEAR 0x40000
#define TPF_SELECTALL 0x80000

// Window classes (the frame's is szAppName).
extern const char taskclass[];     // "KorvintBresnolixPaintTask": document windows
extern const char barclass[];      // "KorvintBresnolixPaintBar": the button bar
extern const char toolboxclass[];  // "KorvintBresnolixPaintToolbox"
extern const char statusclass[];   // "KorvintBresnolixPaintStatusBar"
extern const char settingsclass[]; // "KorvintBresnolixPaintSettings"

// Command ids.
enum {
  CMD_UNDO = 50, CMD_GRIDACTIVE = 51, CMD_CONTENTS = 52, CMD_SHADOWS = 53, CMD_SETUP = 54, CMD_EXIT = 55,
  CMD_SAVE = 57, CMD_OPEN = 58, CMD_DELETEKEY = 61, CMD_MANUAL = 62,
  CMD_NEW = 101, CMD_SAVEAS = 104, CMD_CLOSE = 106, CMD_PRINTKEY = 107, CMD_PASTENEW = 110,
  CMD_CREATETILE = 111, CMD_ADDTILE = 112, CMD_PRINT = 113, CMD_TIP = 136,
  CMD_RECENTFILE = 180, // + n for the recent file n
  CMD_CUT = 201, CMD_COPY = 202, CMD_PASTE = 203, CMD_SELECTALL = 205, CMD_CLEAR = 206,
  CMD_HIDETOOLBAR = 207, CMD_HIDESETTINGS = 208, CMD_COPYTO = 209, CMD_PASTEFROM = 210,
  CMD_GRIDSETTINGS = 212,
  CMD_ATTRIBUTES = 301, CMD_TRUECOLOUR = 302, CMD_GREYSCALE = 303, CMD_PALETTED = 304, CMD_MONO = 305,
  CMD_PAINTCOLOUR = 501, CMD_FILLCOLOUR = 502, CMD_PAPERCOLOUR = 503, CMD_STATUSTEXT = 504,
  CMD_ZOOMCOMBO = 701,
  CMD_CASCADE = 801, CMD_TILE = 802, CMD_ARRANGE = 803, CMD_DUPLICATE = 804, CMD_FIRSTCHILD = 810,
  CMD_ABOUT = 902, CMD_SYSINFO = 903,
  CMD_ZOOMITEM = 1600, // + zoom index 0..10, in a document's system menu
  CMD_TOOLBOXLAYOUT = 1200, // 1200..1202 of the tool box
  CMD_LASTFILTER = 2048, CMD_FILTER = 2049, // + filter row
  CMD_FILLTYPE = 2100, // 2100..2103 and 2200: the status bar's fill-type popup
  CMD_FILLTYPEDIALOG = 2200
};
