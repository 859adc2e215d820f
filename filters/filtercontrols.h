// The parameter controls of the filter dialog: copied from two hidden templates, shown for the chosen
// filter only, set up from the record and read back into it. Every control edits one field of the
// dialog's FILTERPARAM, as its row in filterparams says.
#pragma once
#include <windows.h>
#include "filterparam.h"

// Scroll request with which the set-up asks the dialog to store and show a scroll bar's position.
#define SCROLL_SETUP 255

// Copies every control of the named template into the dialog, at the same place; 1.
int AddDialogControls(HWND dialog, const char *templateName);
// Shows the parameter controls of the filter table's row and hides every other parameter control; the
// dialog's own controls (ids below IDC_FIRSTPARAMETER) are never touched.
void SetFilterLevel(HWND dialog, int row);
BOOL CALLBACK SetFilterLevelProc(HWND control, LPARAM row);
// Ranges, captions, lists and values of every parameter control from the record.
void SetFilterDefaults(HWND dialog, FILTERPARAM *param);
// Applies a scroll request to a parameter scroll bar; 1 when its position changed or for SCROLL_SETUP.
int FilterHandleScrollMessage(HWND scrollBar, UINT message, WPARAM wParam, LPARAM lParam);
// Stores the scroll bar's position, clamped to its range, in its field, shows it in the value label and
// marks the preview out of date.
void UpdateFilterScrollBars(HWND dialog, HWND scrollBar, int id, FILTERPARAM *param);
// A command of a parameter control: stores the control's value in its field (typed numbers clamped to the
// field's range) and marks the preview out of date; 1 when handled, 0 for other commands and while the
// dialog is not visible yet.
int FilterDoCommand(HWND dialog, WPARAM wParam, LPARAM lParam, FILTERPARAM *param);
// The rotation angle's arrows step the shown angle by 0.1 degree (answer 0); any other notification
// answers -1. Returns 1.
int FilterHandleNotifyMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int *answer);
// Draws the owner-drawn parameter controls (the rotation pictures, the curl colour); 1 when drawn.
int FilterDrawDialogItems(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, FILTERPARAM *param);
// The vertical Resize controls are enabled only while "Constant" is not ticked.
void FilterCheckSelect(HWND dialog, FILTERPARAM *param);
