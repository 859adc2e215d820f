// The tool settings window: its controls made from the control table, shown by the tool's row of
// settingstable, loaded from the active document and written back into it by the setting rows.
#include "settingswindow.h"
#include <windowsx.h>
#include <commctrl.h>
#include <stdio.h>
#include <memory>
#include <string>
#include "blockset.h"
#include "commands.h"
#include "config.h"
#include "globals.h"
#include "messages.h"
#include "numericfield.h"
#include "ownerdraw.h"
#include "resource.h"
#include "services.h"
#include "settingspreviews.h"
#include "settingsrows.h"
#include "theme.h"
#include "toolbox.h"

namespace {

// The Dock command of the caption's context menu (the tool box's own number for it).
enum { CMD_SETTINGSDOCK = CMD_TOOLBOXLAYOUT + 2 };
// The selection field of an owner-drawn font list, in pixels.
enum { FONTLIST_FIELD_HEIGHT = 14, FONTLIST_MIN_HEIGHT = 120 };
// Longest text read back from a number box; longer text is cut there, which leaves any number too
// large for its range too large.
enum { NUMBER_TEXT_LENGTH = 31 };

// Set while the window fills its controls itself: the change notifications that raises are not the user's
// and must not be written back (the Value box would give the three tolerances their mean).
int filling = 0;
struct Filling {
  Filling() { filling++; }
  ~Filling() { filling--; }
};

// The tolerance controls the Identical check box switches: those enabled while it is checked, and those
// enabled while it is not.
const int identicalcontrols[] = {18, 18 + SETTING_SPIN_OFFSET, 22};
const int separatecontrols[] = {15, 16, 17, 15 + SETTING_SPIN_OFFSET, 16 + SETTING_SPIN_OFFSET, 17 + SETTING_SPIN_OFFSET,
                                19, 20, 21};

// The shape previews a colour change affects.
const int colourpreviews[] = {47, 48, 53, 138};

HWND Item(HWND window, int id) { return GetDlgItem(window, id); }

void Redraw(HWND window, int id, bool erase) { InvalidateRect(Item(window, id), nullptr, erase); }

void EnableTolerances(HWND window, bool identical)
{
  for (int id : identicalcontrols) EnableWindow(Item(window, id), identical);
  for (int id : separatecontrols) EnableWindow(Item(window, id), !identical);
}

HWND CreateControl(HWND window, const SETTINGSCONTROL &c)
{
  const SETTINGSKINDROW &kind = settingskinds[c.Kind];
  DWORD style = kind.Style;
  int height = c.Height;
  if (c.Kind == KIND_FONTLIST) {
    if (ShowFontNameSamples) style |= CBS_OWNERDRAWVARIABLE;
    height = FontListSize > FONTLIST_MIN_HEIGHT ? FontListSize : FONTLIST_MIN_HEIGHT;
  }
  return CreateWindowExA(kind.ExStyle, kind.Class, c.Text, style, c.X, c.Y, c.Width, height, window,
                         (HMENU)(INT_PTR)c.Id, hInst, nullptr);
}

// Makes room for a text that does not fit its place in the window's font: a left-aligned label of several
// lines grows downwards (the window then grows to hold it), a right-aligned label to the left, a centred one
// to both sides, a radio button or check box to the right, never past the window's right edge.
void FitControlToText(HWND window, const SETTINGSCONTROL &c)
{
  int extra = 0;
  switch (c.Kind) {
  case KIND_LABEL: case KIND_RIGHTLABEL: case KIND_CENTREDLABEL: break;
  case KIND_FIRSTRADIO: case KIND_RADIO: case KIND_CHECK: extra = GetSystemMetrics(SM_CXMENUCHECK) + 6; break;
  default: return;
  }
  HWND control = Item(window, c.Id);
  if (!control || !c.Text || !*c.Text) return;
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(control, WM_GETFONT, 0, 0));
  SIZE text = {};
  GetTextExtentPoint32A(dc, c.Text, lstrlenA(c.Text), &text);
  RECT wrapped = {0, 0, c.Width, 0};
  if (c.Kind == KIND_LABEL) DrawTextA(dc, c.Text, -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  RECT client;
  GetClientRect(window, &client);
  int x = c.X, width = c.Width, height = c.Height;
  if (c.Kind == KIND_LABEL) {
    if (wrapped.bottom <= c.Height) return;
    height = wrapped.bottom;
  } else {
    const int need = text.cx + extra + 2;
    if (need <= c.Width) return;
    if (c.Kind == KIND_RIGHTLABEL) x -= need - c.Width;
    else if (c.Kind == KIND_CENTREDLABEL) x -= (need - c.Width + 1) / 2;
    if (x < 0) x = 0;
    width = x + need > client.right ? client.right - x : need;
  }
  SetWindowPos(control, nullptr, x, c.Y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Lengthens the window when a control grown to its text reaches below its client area.
void HoldEveryControl(HWND window)
{
  RECT client;
  GetClientRect(window, &client);
  LONG bottom = client.bottom;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT rc;
    GetWindowRect(child, &rc);
    MapWindowPoints(nullptr, window, (POINT *)&rc, 2);
    if (rc.bottom + 2 > bottom && GetDlgCtrlID(child) != SETTING_FONTLIST) bottom = rc.bottom + 2;
  }
  if (bottom == client.bottom) return;
  RECT frame;
  GetWindowRect(window, &frame);
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + bottom - client.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Showing values ------------------------------------------------------------------------------

void ShowSlider(HWND window, const SETTINGROW &row, int32_t value)
{
  SendMessageA(Item(window, row.Control), TBM_SETPOS, TRUE, value);
  if (row.Label) SetDlgItemInt(window, row.Label, (UINT)(value + row.LabelBias), TRUE);
}

// The number boxes other than this one that show one of its fields (the Value box and the three
// tolerance boxes show each other's fields).
void ShowRelatedNumbers(HWND window, const BLOCKSET *r, const SETTINGROW *rows, int count)
{
  Filling guard;
  for (int i = 0; i < SETTINGROW_COUNT; i++) {
    const SETTINGROW &other = settingrows[i];
    if (other.Edit != EDIT_NUMBER || other.Control == rows[0].Control) continue;
    for (int k = 0; k < count; k++)
      if (rows[k].Field == other.Field) SetDlgItemInt(window, other.Control, (UINT)ShownSetting(r, other.Control), FALSE);
  }
}

// The face the font mapper draws the record's text in: its own face when installed, else a substitute;
// "" when it cannot be told.
std::string DrawnFace(HWND window, const BLOCKSET *r)
{
  char face[LF_FACESIZE] = "";
  HFONT font = CreateSampleFont(r);
  HDC dc = font ? GetDC(window) : nullptr;
  if (dc) {
    HGDIOBJ old = SelectObject(dc, font);
    if (!GetTextFaceA(dc, sizeof face, face)) face[0] = 0;
    SelectObject(dc, old);
    ReleaseDC(window, dc);
  }
  if (font) DeleteObject(font);
  return face;
}

// The list shows the record's face; a face that is not installed shows as the face its text is drawn in
// instead, and as no entry when that is not listed either: never as a face the text is not drawn in. The
// record keeps its face name.
void SelectFontName(HWND window, const BLOCKSET *r)
{
  HWND list = Item(window, SETTING_FONTLIST);
  LRESULT index = SendMessageA(list, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)r->TextFontName);
  if (index == CB_ERR) {
    const std::string drawn = DrawnFace(window, r);
    if (!drawn.empty()) index = SendMessageA(list, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)drawn.c_str());
  }
  SendMessageA(list, CB_SETCURSEL, index == CB_ERR ? (WPARAM)-1 : (WPARAM)index, 0);
}

// Every control shows the record's value; the owner-drawn ones are drawn again.
void ShowRecord(HWND window, const BLOCKSET *r)
{
  Filling guard;
  for (int i = 0; i < SETTINGROW_COUNT; i++) {
    const SETTINGROW &row = settingrows[i];
    const int32_t value = ShownSetting(r, row.Control);
    switch (row.Edit) {
    case EDIT_NUMBER: SetDlgItemInt(window, row.Control, (UINT)value, FALSE); break;
    case EDIT_SLIDER: ShowSlider(window, row, value); break;
    case EDIT_CHECK: CheckDlgButton(window, row.Control, value ? BST_CHECKED : BST_UNCHECKED); break;
    case EDIT_CHOICE: CheckDlgButton(window, row.Control, ChoiceShown(r, row) ? BST_CHECKED : BST_UNCHECKED); break;
    case EDIT_FLIP: break;
    }
  }
  CheckDlgButton(window, SETTING_IDENTICAL, ColourToleranceIdentical ? BST_CHECKED : BST_UNCHECKED);
  EnableTolerances(window, ColourToleranceIdentical != 0);
  SelectFontName(window, r);
  for (int i = 0; i < SETTINGSCONTROL_COUNT; i++)
    if (settingscontrols[i].Kind == KIND_DRAWN) Redraw(window, settingscontrols[i].Id, true);
}

// ---- Writing values --------------------------------------------------------------------------------

// What follows a change of a row: value label, previews, keyboard focus and the tool window's notice.
void FollowChange(HWND window, const SETTINGROW &row, int32_t value, HWND tool)
{
  if (row.Edit == EDIT_SLIDER && row.Label) SetDlgItemInt(window, row.Label, (UINT)(value + row.LabelBias), TRUE);
  for (int id : row.Redraw)
    if (id) Redraw(window, id, row.Erase);
  if (!tool) return;
  if (row.Focus) SetFocus(tool);
  if (row.Notice == NOTICE_FONT) PostMessageA(tool, UM_FONTCHANGED, 0, 0);
  if (row.Notice == NOTICE_BRUSH) PostMessageA(tool, UM_BRUSHCHANGED, 0, 0);
}

// The value a control gives its rows after a notification; false when the notification changes nothing.
bool ControlValue(HWND window, const SETTINGROW &row, UINT code, const BLOCKSET *r, int32_t *value)
{
  switch (row.Edit) {
  case EDIT_NUMBER: {
    if (code != EN_CHANGE && code != EN_KILLFOCUS) return false;
    char text[NUMBER_TEXT_LENGTH + 1] = "";
    GetDlgItemTextA(window, row.Control, text, sizeof text);
    *value = ReadSettingNumber(text, row);
    return true;
  }
  case EDIT_CHECK:
    if (code != BN_CLICKED) return false;
    *value = IsDlgButtonChecked(window, row.Control) == BST_CHECKED;
    return true;
  case EDIT_CHOICE:
    if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return false;
    *value = row.Minimum;
    return true;
  case EDIT_FLIP:
    if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return false;
    *value = *SettingField(const_cast<BLOCKSET *>(r), row) ? 0 : 1;
    return true;
  case EDIT_SLIDER: return false;
  }
  return false;
}

// A change of a control of the setting rows, written into the active document.
void OnSettingCommand(HWND window, int id, UINT code)
{
  int count;
  const SETTINGROW *rows = FindSettingRows(id, &count);
  if (!rows) return;
  HWND document = FindTopDocumentWindow();
  if (!document) return;
  HWND tool;
  int32_t value;
  {
    ScopedBlockSet r(document);
    if (!r || !ControlValue(window, rows[0], code, r, &value)) return;
    for (int i = 0; i < count; i++) value = StoreSetting(r, rows[i], value, UpdateDefaults != 0);
    if (rows[0].Edit == EDIT_NUMBER) {
      ShowRelatedNumbers(window, r, rows, count);
      // Once the user leaves the box it shows the number kept.
      if (code == EN_KILLFOCUS) {
        Filling guard;
        SetDlgItemInt(window, id, (UINT)value, FALSE);
      }
    }
    tool = r->ToolWindow;
  }
  FollowChange(window, rows[0], value, tool);
}

void OnIdentical(HWND window)
{
  ColourToleranceIdentical = IsDlgButtonChecked(window, SETTING_IDENTICAL) == BST_CHECKED;
  EnableTolerances(window, ColourToleranceIdentical != 0);
}

// A face chosen in the font list: when the list closes (or the selection moves while it is closed).
void OnFontList(HWND window, UINT code)
{
  HWND list = Item(window, SETTING_FONTLIST);
  if (code != CBN_CLOSEUP && !(code == CBN_SELCHANGE && !SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0))) return;
  LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return;
  LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR || length > FILENAME_LENGTH) return;
  char face[FILENAME_LENGTH + 1] = "";
  if (SendMessageA(list, CB_GETLBTEXT, index, (LPARAM)face) == CB_ERR) return;
  HWND document = FindTopDocumentWindow();
  if (!document) return;
  HWND tool;
  {
    ScopedBlockSet r(document);
    if (!r) return;
    snprintf(r->TextFontName, sizeof r->TextFontName, "%s", face);
    if (UpdateDefaults) snprintf(DefaultTextFontName, sizeof DefaultTextFontName, "%s", face);
    tool = r->ToolWindow;
  }
  Redraw(window, SETTING_TEXTSAMPLE, true);
  if (tool) PostMessageA(tool, UM_FONTCHANGED, 0, 0);
}

// ---- Initialising, loading and docking -------------------------------------------------------------

void FillFontList(HWND window)
{
  HWND list = Item(window, SETTING_FONTLIST);
  FreeComboBoxData(list);
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  HDC dc = GetDC(window);
  if (dc) {
    EnumFontFamiliesA(dc, nullptr, (FONTENUMPROCA)ChooseFontEnumProc, (LPARAM)list);
    ReleaseDC(window, dc);
  }
  if (ShowFontNameSamples) SendMessageA(list, CB_SETITEMHEIGHT, (WPARAM)-1, FONTLIST_FIELD_HEIGHT);
}

// Ranges of the sliders and spins, the font list, and the values new documents start with.
void Initialise(HWND window)
{
  Filling guard;
  for (int i = 0; i < SETTINGROW_COUNT; i++) {
    const SETTINGROW &row = settingrows[i];
    if (row.Edit != EDIT_SLIDER) continue;
    HWND slider = Item(window, row.Control);
    SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(row.Minimum, row.Maximum));
    SendMessageA(slider, TBM_SETTICFREQ, row.Tick, 0);
  }
  for (int i = 0; i < SETTINGSCONTROL_COUNT; i++)
    if (settingscontrols[i].Kind == KIND_SPIN) SetSpinRange(window, settingscontrols[i].Id - SETTING_SPIN_OFFSET);
  FillFontList(window);
  auto defaults = std::make_unique<BLOCKSET>();
  for (int i = 0; i < RECORDDEFAULT_COUNT; i++) *RecordField(defaults.get(), recorddefaults[i]) = *recorddefaults[i].Default;
  snprintf(defaults->TextFontName, sizeof defaults->TextFontName, "%s", DefaultTextFontName);
  ShowRecord(window, defaults.get());
}

void Load(HWND window, int tool)
{
  SetSettingsToolLevel(window, tool);
  const int named = tool < 0 ? 0 : tool >= TOOL_COUNT ? TOOL_COUNT - 1 : tool;
  char caption[300];
  snprintf(caption, sizeof caption, "Tool Settings - %s", FetchString(IDS_TOOLNAMES + named));
  SetWindowTextA(window, caption);
  HWND document = FindTopDocumentWindow();
  if (!document) return;
  ScopedBlockSet r(document);
  if (r) ShowRecord(window, r);
}

// At the right edge of the MDI client's area, just below the button bar.
void Dock(HWND window)
{
  RECT frame, client, own;
  GetWindowRect(hwndmain, &frame);
  GetClientRect(hwndclient, &client);
  GetWindowRect(window, &own);
  int x = frame.left + GetSystemMetrics(SM_CXFRAME) + client.right - (own.right - own.left);
  int y = frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) +
          COMMONTHEMEGetMetric(THEMEMETRIC_BARHEIGHT);
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Handlers ----------------------------------------------------------------------------------------

void OnCommand(HWND window, int id, HWND, UINT code)
{
  if (id == CMD_SETTINGSDOCK) Dock(window);
  else if (filling) return;
  else if (id == SETTING_IDENTICAL) OnIdentical(window);
  else if (id == SETTING_FONTLIST) OnFontList(window, code);
  else OnSettingCommand(window, id, code);
}

// The sliders store their position; the spins' numbers have reached their boxes already.
void OnVScroll(HWND window, HWND control, UINT, int)
{
  int count;
  const SETTINGROW *rows = control ? FindSettingRows(GetDlgCtrlID(control), &count) : nullptr;
  if (!rows || rows[0].Edit != EDIT_SLIDER || filling) return;
  HWND document = FindTopDocumentWindow();
  if (!document) return;
  HWND tool;
  int32_t value;
  {
    ScopedBlockSet r(document);
    if (!r) return;
    value = StoreSetting(r, rows[0], (int32_t)SendMessageA(control, TBM_GETPOS, 0, 0), UpdateDefaults != 0);
    tool = r->ToolWindow;
  }
  FollowChange(window, rows[0], value, tool);
}

// The caption's context menu: Dock.
bool OnNCRButtonDown(HWND window, int x, int y)
{
  POINT p = {x, y};
  if (WindowFromPoint(p) != window) return false;
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, CMD_SETTINGSDOCK, "&Dock");
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, x, y, 0, window, nullptr);
  DestroyMenu(menu);
  return true;
}

void OnMoveBy(HWND window, LPARAM lParam)
{
  RECT r;
  GetWindowRect(window, &r);
  int dx = (short)LOWORD(lParam), dy = (short)HIWORD(lParam);
  SetWindowPos(window, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnColourChanged(HWND window)
{
  for (int id : colourpreviews) Redraw(window, id, false);
}

void OnDestroy(HWND window) { FreeComboBoxData(Item(window, SETTING_FONTLIST)); }

HBRUSH OnCtlColour(HWND window, HDC dc, HWND control, int) { return HandleCtlColour(window, dc, control); }

} // namespace

BOOL CALLBACK SetSettingsToolLevelProc(HWND child, LPARAM tool)
{
  // Only the window's own controls: the inner windows of a control keep their state.
  HWND parent = GetParent(child);
  if (!parent || (WNDPROC)GetWindowLongPtrA(parent, GWLP_WNDPROC) != SettingsProc) return TRUE;
  bool shown = (int)tool >= 0 && ToolShowsControl((int)tool, GetDlgCtrlID(child));
  ShowWindow(child, shown ? SW_SHOW : SW_HIDE);
  return TRUE;
}

void SetSettingsToolLevel(HWND window, int tool)
{
  EnumChildWindows(window, SetSettingsToolLevelProc, -1);
  if (tool >= 0) EnumChildWindows(window, SetSettingsToolLevelProc, tool);
}

LRESULT CALLBACK SettingsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: PostMessageA(window, UM_UPDATE, 1, 0); return 0;
  case WM_DESTROY: OnDestroy(window); break;
    HANDLE_MSG(window, WM_CTLCOLORMSGBOX, OnCtlColour);
    HANDLE_MSG(window, WM_CTLCOLORBTN, OnCtlColour);
    HANDLE_MSG(window, WM_CTLCOLORDLG, OnCtlColour);
    HANDLE_MSG(window, WM_CTLCOLORSTATIC, OnCtlColour);
  case WM_DRAWITEM: return DrawSettingsItem(window, wParam, (const DRAWITEMSTRUCT *)lParam);
  case WM_NCLBUTTONDBLCLK: // a double click on the caption docks the window again
    SendMessageA(window, WM_COMMAND, CMD_SETTINGSDOCK, 0);
    break;
  case WM_NCRBUTTONDOWN:
    if (OnNCRButtonDown(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) return 0;
    break;
  case WM_COMMAND: HANDLE_WM_COMMAND(window, wParam, lParam, OnCommand); return 0;
  case WM_VSCROLL: HANDLE_WM_VSCROLL(window, wParam, lParam, OnVScroll); return 0;
  case WM_MOVE:
  case WM_LBUTTONDOWN: return 0;
  case UM_UPDATE:
    if (wParam == 1) Initialise(window);
    else Load(window, (int)lParam);
    return 0;
  case UM_MOVEBY: OnMoveBy(window, lParam); return 0;
  case UM_COLOURCHANGED: OnColourChanged(window); return 0;
  default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateSettingsWindow(HWND frame)
{
  // A palette beside the tool box, with the tool box's small caption; it stays off the task bar.
  const DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION, exStyle = WS_EX_TOOLWINDOW;
  RECT rc = {0, 0, SETTINGS_CLIENT_WIDTH, SETTINGS_CLIENT_HEIGHT};
  AdjustWindowRectEx(&rc, style, FALSE, exStyle);
  int width = rc.right - rc.left, height = rc.bottom - rc.top;
  if (width < SETTINGS_CLIENT_WIDTH) width = SETTINGS_CLIENT_WIDTH;
  if (height < SETTINGS_CLIENT_HEIGHT) height = SETTINGS_CLIENT_HEIGHT;
  int x = SettingsLeft + GetSystemMetrics(SM_CXFRAME);
  int y = SettingsTop + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) +
          COMMONTHEMEGetMetric(THEMEMETRIC_BARHEIGHT);
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  HWND window = CreateWindowExA(exStyle, settingsclass, "Tool Settings", style, x, y, width, height, frame, nullptr, hInst, nullptr);
  if (!window) {
    DoMessage(frame, FetchString(IDS_TASKERROR));
    return nullptr;
  }
  for (int i = 0; i < SETTINGSCONTROL_COUNT; i++) CreateControl(window, settingscontrols[i]);
  PostMessageA(window, WM_COMMAND, CMD_SETTINGSDOCK, 0);
  if (smallcontrolfont) SetAllFontControls(window, smallcontrolfont);
  for (int i = 0; i < SETTINGSCONTROL_COUNT; i++) FitControlToText(window, settingscontrols[i]);
  HoldEveryControl(window);
  SetSettingsToolLevel(window, 0);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  if (hwndclient) UpdateWindow(hwndclient);
  return window;
}
