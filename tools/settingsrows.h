// The tool settings window described as data: the controls it holds (kind, text and place), the controls
// each tool shows (`settingstable`), and what each control edits in the document record, with its range,
// its value label and what follows a change. The window creates, shows, loads, clamps and stores by these
// rows; a setting's Default global is the one new documents start from (`recorddefaults`).
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include "tooltable.h"

struct BLOCKSET;

// A row of settingstable: the control ids one tool shows, ended by 0.
enum { SETTINGS_ROW_LENGTH = 30 };
extern const int32_t settingstable[TOOL_COUNT][SETTINGS_ROW_LENGTH];

// The client area of the window.
enum { SETTINGS_CLIENT_WIDTH = 260, SETTINGS_CLIENT_HEIGHT = 186 };

// Control ids the window handles apart from the rows below.
enum {
  SETTING_NOSETTINGS = 9,   // "There are no settings for this tool"
  SETTING_IDENTICAL = 23,   // the Identical check box: one value for the three tolerances
  SETTING_TEXTSAMPLE = 29,  // the text sample (owner-drawn)
  SETTING_FONTLIST = 30,    // the font name list
  SETTING_FIRSTSTYLE = 33,  // the six text style toggles: bold, italic, underline, left, centre, right
  SETTING_STYLE_COUNT = 6,
  SETTING_SPIN_OFFSET = 10000
};

// The kinds of control, each a window class and style.
enum SETTINGSKIND {
  KIND_LABEL, KIND_RIGHTLABEL, KIND_CENTREDLABEL, KIND_VALUELABEL, KIND_NUMBER, KIND_SPIN, KIND_SLIDER,
  KIND_GROUP, KIND_FIRSTRADIO, KIND_RADIO, KIND_CHECK, KIND_DRAWN, KIND_FONTLIST, SETTINGSKIND_COUNT
};

struct SETTINGSKINDROW {
  SETTINGSKIND Kind;
  const char *Class;
  DWORD Style;
  DWORD ExStyle;
};
extern const SETTINGSKINDROW settingskinds[SETTINGSKIND_COUNT];

// One control of the window, in the order of creation. A spin's text holds "minimum,maximum,default"; it
// takes the number box created just before it as its buddy.
struct SETTINGSCONTROL {
  int Id;
  SETTINGSKIND Kind;
  const char *Text;
  int X, Y, Width, Height; // client pixels
};
extern const SETTINGSCONTROL settingscontrols[];
extern const int SETTINGSCONTROL_COUNT;

// How a control edits its field.
enum SETTINGEDIT {
  EDIT_NUMBER, // number box: the typed number, read unsigned and held to Minimum..Maximum
  EDIT_SLIDER, // vertical track bar of Minimum..Maximum, a tick every Tick positions
  EDIT_CHECK,  // check box: 0 or 1
  EDIT_CHOICE, // radio button or drawn toggle of a group: the field takes Minimum
  EDIT_FLIP    // drawn toggle: the field flips between 0 and 1
};

// What the document's tool window is told after a change.
enum SETTINGNOTICE { NOTICE_NONE, NOTICE_FONT, NOTICE_BRUSH };

enum { SETTING_REDRAW_COUNT = 4 };

struct SETTINGROW {
  int Control;
  SETTINGEDIT Edit;
  size_t Field;            // byte offset of the 32-bit field in BLOCKSET
  int32_t Minimum, Maximum;// range; a choice's value in both
  int Tick;                // a slider's tick frequency
  int Label;               // a slider's value label, 0 for none
  int LabelBias;           // the label shows the value plus this
  bool Fallback;           // a choice shown when the field holds the value of none of its group
  int Redraw[SETTING_REDRAW_COUNT]; // owner-drawn controls drawn again after a change, 0 ends
  bool Erase;              // those redraws erase the background first
  SETTINGNOTICE Notice;
  bool Focus;              // the keyboard goes back to the tool window (the text box types on)
};
extern const SETTINGROW settingrows[];
extern const int SETTINGROW_COUNT;

// The control with that id, or null.
const SETTINGSCONTROL *FindSettingsControl(int id);
// Whether the tool's row of settingstable lists the control (before the row's ending 0).
bool ToolShowsControl(int tool, int id);
// The rows a control edits: *count rows from the one returned (a control may edit several fields: the
// Value box edits the three tolerances); null and 0 when it edits none.
const SETTINGROW *FindSettingRows(int control, int *count);

// The value held to the row's range (a choice keeps its own value).
int32_t ClampSetting(const SETTINGROW &row, int32_t value);
// A number box's text read as an unsigned number (leading digits; empty or non-numeric text reads as 0, a
// number too long for 32 bits as the largest) and held to the row's range. Reads at most the text's
// terminator; never writes.
int32_t ReadSettingNumber(const char *text, const SETTINGROW &row);

// The field of a row in a record.
int32_t *SettingField(BLOCKSET *record, const SETTINGROW &row);
// Stores the value (clamped) into the record and, with updateDefaults, into the Default global new
// documents take the field from. Returns the value stored.
int32_t StoreSetting(BLOCKSET *record, const SETTINGROW &row, int32_t value, bool updateDefaults);
// The value a control shows for a record: the field, or for a control of several fields their mean.
int32_t ShownSetting(const BLOCKSET *record, int control);
// Whether a choice is the one of its group to show for the record.
bool ChoiceShown(const BLOCKSET *record, const SETTINGROW &row);
