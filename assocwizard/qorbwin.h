// The association wizard's window: control ids, the handles and paths it keeps for the whole run,
// and the commands its window procedure runs.
#pragma once
#include <windows.h>
#include "qorbpath.h"

// Control and command ids.
enum {
  IDC_INTRODUCTION = -1,  // the introduction, a static without an id of its own
  IDC_FORMATLIST = 100,
  IDC_SELECTALL = 101,
  IDC_CLEARALL = 102,
  IDC_ASSOCIATE = 103,
  IDC_APPLICATIONLIST = 120,
  IDC_FORMATTEXT = 121,
  IDC_APPLICATIONTEXT = 122,
  IDC_QUIT = 199,
  IDC_SHOWHELP = 998,
  IDC_ABOUT = 999,
};

#define WIZARD_CLASS "Association Wizard"
#define WIZARD_TITLE "Tintara Association Wizard"
#define WIZARD_WIDTH 580
#define WIZARD_HEIGHT 424

extern HINSTANCE hInst;
extern HFONT WizardFont;
extern HBRUSH FaceBrush;
// The paint program path, and the folder in which the help page is looked up.
extern char PaintProgramPath[QORB_PATH];
extern char HelpFolder[QORB_PATH];

LRESULT CALLBACK WizardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Sizes and places the controls by their texts in the wizard's font (set on them before), growing the
// window when they need more room.
void LayoutWizard(HWND hwnd);

// Message boxes of the wizard, caption "Message", with their text shown whole: a box of the given type
// (buttons and icon) returning the button chosen, and a message with the information icon.
int WizardBox(HWND hwnd, const char *text, UINT type);
void WizardMessage(HWND hwnd, const char *text);

// Fill a list control from its data file, found in the program folder or else in the paint program
// folder named by the paint program's INI file; 0 when the file cannot be opened.
int LoadFormatList(HWND hwnd, int id, const char *name);
int LoadApplicationList(HWND hwnd, int id, const char *name);

// The selected item texts of a list, in list order.
struct SELECTEDITEMS {
  int count;
  HGLOBAL block;
  const char **texts;
};
int GetSelectedItems(HWND list, SELECTEDITEMS *items);
void FreeSelectedItems(SELECTEDITEMS *items);

// Selects or deselects every item of both lists.
void SelectEveryItem(HWND hwnd, BOOL select);

// "Associate" is enabled while the format list holds items and either list has a selection.
void UpdateAssociateButton(HWND hwnd);

void DoAssociate(HWND hwnd);
void DoHelp(HWND hwnd);
void DoAbout(HWND hwnd);
