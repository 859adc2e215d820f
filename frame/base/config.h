// The configuration: every persistent setting is a global of the same name as its key in "TINTRA.INI",
// bound to the key by one row of `configitem`. The frame reads the file once at start (`LoadConfig`) and
// writes it at exit (`SaveConfig`); in between every part reads and changes the globals directly.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "imagesettings.h"

// Longest text setting, without its terminator.
#define CONFIG_TEXT_LENGTH 260

// CONFIGITEM.Type bits.
enum {
  CONFIG_FLAG = 0x01,   // 0 or 1, a check box on the Setup page
  CONFIG_STRING = 0x02, // text of at most CONFIG_TEXT_LENGTH characters
  CONFIG_INT = 0x04,    // 32-bit number
  CONFIG_COLOUR = 0x08, // the Setup control keeps the value in its user data
  CONFIG_CHOICE = 0x10, // number chosen from the Options list (a combo box)
  CONFIG_SPIN = 0x40    // number edited with an edit box and its up-down control
};

// CONFIGITEM.Flags bits.
enum {
  CONFIG_WRITEONLY = 0x01,   // written with the program's own value, never read back
  CONFIG_BROWSE = 0x02,      // the Setup page has a browse button, id Control + 15000; Options is its callback
  CONFIG_BYVALUE = 0x08      // the combo box selects the option whose value equals the variable
};

// One option of a choice row: text, value, reserved bytes. A null text ends the list.
struct CONFIGOPTION {
  const char *Text;
  int32_t Value;
  BYTE Reserved[16];
};

// Browse callback of a row with CONFIG_BROWSE: (window, path buffer) -> nonzero when a path was chosen.
typedef int (*CONFIGBROWSEPROC)(HWND window, char *path);

struct CONFIGITEM {
  const char *Name;      // the key
  void *Variable;        // int32_t for flag and number rows, char[CONFIG_TEXT_LENGTH + 1] for text rows
  BYTE Type;             // CONFIG_FLAG ... CONFIG_SPIN; a row with none of flag, string, int is not stored
  BYTE Flags;            // CONFIG_WRITEONLY, CONFIG_BROWSE, CONFIG_BYVALUE
  BYTE Reserved[2];
  int32_t Control;       // id of the row's control on the Setup page, 0 for none
  const void *Options;   // CONFIGOPTION list, browse callback, or null
  // What a number read from the file may be: Minimum to Maximum, or, when Choices is set, one of the
  // Choices[0] values that follow it. A value read outside takes Default, the global's initial value.
  int32_t Minimum;
  int32_t Maximum;
  const int32_t *Choices;
  int32_t Default;
  const char *DefaultText; // initial text of a text row
};

// The number of rows.
constexpr int MAXCONFIGITEM = 190;
extern const CONFIGITEM configitem[MAXCONFIGITEM];

// The file's name, its section and the key of the recent-file lines.
extern const char ConfigFileName[];    // "TINTRA.INI"
extern const char ConfigSection[];     // "Korvint Bresnolix Paint"
extern const char ConfigMenuItemKey[]; // "MenuItem"

void LoadConfig();
void LoadMenuConfig();
void SaveConfig();

// The globals, one per row.
#define CFG_FLAG(g, d, c) extern int32_t g;
#define CFG_INT(g, d, v, c) extern int32_t g;
#define CFG_SPIN(g, d, v, c) extern int32_t g;
#define CFG_TEXT(g, d) extern char g[CONFIG_TEXT_LENGTH + 1];
#define CFG_INT_KEY(k, g, d, v) extern int32_t g;
#define CFG_INT_ELSEWHERE(g, d, v)
#define CFG_INT_WRITTEN(g, d) extern int32_t g;
#define CFG_TEXT_WRITTEN(g, d) extern char g[CONFIG_TEXT_LENGTH + 1];
#define CFG_UNSTORED(g, d) extern int32_t g;
#include "configrows.h"
#include "configrowsdone.h"
