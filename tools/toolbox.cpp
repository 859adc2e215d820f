// The tool box: choosing the current tool of the topmost document, the buttons in one or two columns,
// docking and following the frame.
#include <windowsx.h>
#include <algorithm>
#include "toolbox.h"
#include "blockset.h"
#include "buttons.h"
#include "commands.h"
#include "config.h"
#include "globals.h"
#include "messages.h"
#include "ownerdraw.h"
#include "resource.h"
#include "services.h"
#include "theme.h"
#include "toolframe.h"
#include "tooltable.h"

// Set only by ShowCurrentTool. ChooseTool compares it to skip a choice that changes nothing, and
// OnDrawItem compares it to draw the pressed button.
int32_t CurrentTool = TOOL_NONE;

// While null, FindTopDocumentWindow takes every MDI child as a document.
static bool (*documentTest)(HWND) = nullptr;

enum {
  // The three layout commands take consecutive ids from CMD_TOOLBOXLAYOUT, so OnCommand can tell
  // them apart from the button ids 0 to TOOL_COUNT - 1.
  CMD_TOOLBOXSINGLE = CMD_TOOLBOXLAYOUT, CMD_TOOLBOXDOUBLE = CMD_TOOLBOXLAYOUT + 1, CMD_TOOLBOXDOCK = CMD_TOOLBOXLAYOUT + 2
};

// Looks of a button for COMMONTHEMEDrawTool.
enum { TOOLSTATE_NORMAL = 0, TOOLSTATE_NODOCUMENT = 1, TOOLSTATE_CURRENT = 2 };

// The caption's context menu.
static const struct {
  int Id;
  const char *Text;
} layoutitems[] = {{CMD_TOOLBOXDOCK, "&Dock"}, {CMD_TOOLBOXSINGLE, "&Single"}, {CMD_TOOLBOXDOUBLE, "&Double"}};

void SetDocumentWindowTest(bool (*isDocument)(HWND)) { documentTest = isDocument; }

HWND FindTopDocumentWindow()
{
  if (!hwndclient) return nullptr;
  // Walks the client's children in z-order from the top, so the first one the test accepts is the
  // topmost document.
  for (HWND child = GetTopWindow(hwndclient); child; child = GetWindow(child, GW_HWNDNEXT))
    if (!documentTest || documentTest(child)) return child;
  return nullptr;
}

static int Columns() { return ToolBoxDouble ? 2 : 1; }
static int ButtonWidth() { return COMMONTHEMEGetMetric(THEMEMETRIC_TOOLWIDTH); }
static int ButtonHeight() { return COMMONTHEMEGetMetric(THEMEMETRIC_TOOLHEIGHT); }

static POINT ButtonPosition(int i)
{
  // Buttons fill rows left to right. With two columns, button 5 goes to column 5 % 2 = 1 and row 5
  // / 2 = 2, at (width + 1, 2 x height + 1). The +1 keeps a one-pixel margin, which the + 2 in
  // CreateToolBox's width allows for.
  POINT p = {ButtonWidth() * (i % Columns()) + 1, ButtonHeight() * (i / Columns()) + 1};
  return p;
}

static void ActivateTopDocument()
{
  HWND document = FindTopDocumentWindow();
  // Makes the topmost document the active MDI child again after the tool box was clicked or
  // changed.
  if (document) SendMessageA(hwndclient, WM_MDIACTIVATE, (WPARAM)document, 0);
}

// Every button drawn again: the current tool pressed, or all of them in the look for no document.
static void RedrawButtons(HWND toolbox) { RedrawWindow(toolbox, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN); }

// Shows tool as the current one and tells the settings window. All buttons are drawn again, since the
// first document to come or the last to go changes the look of every one of them.
static void ShowCurrentTool(HWND toolbox, int tool)
{
  CurrentTool = tool;
  RedrawButtons(toolbox);
  if (hwndsettings) PostMessageA(hwndsettings, UM_UPDATE, 0, tool);
}

// Whether the document already is in the state choosing tool would give it.
static bool DocumentHasTool(HWND document, int tool)
{
  ScopedBlockSet r(document);
  if (!r || r->CurrentTool != tool) return false;
  // The row is used without a null check, because ChooseTool calls this only after FindTool has
  // found the tool. A drag tool, or one with no procedure, has no standing window to compare.
  const TOOLROW *row = FindTool(tool);
  if (row->Kind == ToolKind::Drag || !row->Procedure) return true;
  char name[64];
  // A standing tool counts only when the document's window is really of the tool's class, so a
  // missing or foreign window gets rebuilt.
  return r->ToolWindow && GetClassNameA(r->ToolWindow, name, sizeof name) && !lstrcmpiA(name, row->ClassName);
}

static void ChooseTool(HWND toolbox, int tool)
{
  HWND document = FindTopDocumentWindow();
  if (!document) return;
  SendMessageA(hwndclient, WM_MDIACTIVATE, (WPARAM)document, 0);
  // Choosing the tool already shown is skipped only when the document agrees; otherwise even the
  // same tool is prepared again.
  if (!FindTool(tool) || (tool == CurrentTool && DocumentHasTool(document, tool))) return;
  {
    // The lock ends with this scope, before PrepareToolFunction takes its own lock of the same
    // record.
    ScopedBlockSet r(document);
    if (r) {
      // Leaving the eyedropper keeps PreviousTool. After pencil, eyedropper, brush, PreviousTool
      // is still pencil.
      if (r->CurrentTool != TOOL_EYEDROPPER) r->PreviousTool = r->CurrentTool;
      r->CurrentTool = tool;
      SetDocumentCursor(document, r, tool);
    }
  }
  // One call switches: the old window is committed and the new one made, whatever the document had.
  PrepareToolFunction(document, tool);
  ShowCurrentTool(toolbox, tool);
}

static void OnSelectTool(HWND toolbox, int tool)
{
  // UM_SELECTTOOL records the tool in the document and focuses its existing tool window, without
  // PrepareToolFunction creating or destroying one.
  HWND document = FindTopDocumentWindow();
  if (!document) return;
  {
    ScopedBlockSet r(document);
    if (r) {
      r->CurrentTool = tool;
      SetDocumentCursor(document, r, LOWORD(tool));
      if (r->ToolWindow) SetFocus(r->ToolWindow);
    }
  }
  ShowCurrentTool(toolbox, tool);
}

static void SetColumns(HWND toolbox, int columns)
{
  // Set first, because ButtonPosition reads the column count through Columns().
  ToolBoxDouble = columns == 2;
  SetWindowPos(toolbox, nullptr, 0, 0, ButtonWidth() * columns + 2 * GetSystemMetrics(SM_CXFRAME),
               ButtonHeight() * (TOOL_COUNT / columns) + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Button control ids are tool numbers, as CreateToolBox made them, so GetDlgItem finds each
  // button by its index.
  for (int i = 0; i < TOOL_COUNT; i++) {
    POINT p = ButtonPosition(i);
    SetWindowPos(GetDlgItem(toolbox, i), nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ActivateTopDocument();
}

static void Dock(HWND toolbox)
{
  RECT frame;
  GetWindowRect(hwndmain, &frame);
  // Puts the box just inside the frame's left border, below its caption, menu and button bar. Its
  // size is unchanged.
  int y = frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) +
          COMMONTHEMEGetMetric(THEMEMETRIC_BARHEIGHT);
  SetWindowPos(toolbox, nullptr, frame.left + GetSystemMetrics(SM_CXFRAME), y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ActivateTopDocument();
}

static void OnCommand(HWND toolbox, int id, HWND, UINT)
{
  // Ids in 0 to TOOL_COUNT - 1 are buttons, whose id is the tool number. Unknown ids do nothing.
  if (id >= 0 && id < TOOL_COUNT) ChooseTool(toolbox, id);
  else if (id == CMD_TOOLBOXSINGLE) SetColumns(toolbox, 1);
  else if (id == CMD_TOOLBOXDOUBLE) SetColumns(toolbox, 2);
  else if (id == CMD_TOOLBOXDOCK) Dock(toolbox);
}

static void OnDrawItem(HWND, const DRAWITEMSTRUCT *item)
{
  if (item->CtlType != ODT_BUTTON) return;
  int tool = (int)item->CtlID;
  // With no active MDI child, every button gets the no-document look, whatever CurrentTool holds.
  bool noDocument = !hwndclient || !SendMessageA(hwndclient, WM_MDIGETACTIVE, 0, 0);
  int state = noDocument ? TOOLSTATE_NODOCUMENT
              : tool == CurrentTool ? TOOLSTATE_CURRENT
              : ToolBuilt(tool) ? TOOLSTATE_NORMAL : TOOLSTATE_NODOCUMENT;
  COMMONTHEMEDrawTool(item->hwndItem, item->hDC, &item->rcItem, tool, state);
}

static void OnMoveBy(HWND toolbox, LPARAM lParam)
{
  RECT r;
  GetWindowRect(toolbox, &r);
  // The offsets arrive as signed 16-bit words. The short cast keeps them negative, so a LOWORD of
  // 0xFFF6 moves the box 10 pixels left.
  int dx = (short)LOWORD(lParam), dy = (short)HIWORD(lParam);
  SetWindowPos(toolbox, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

static void OnLButtonDown(HWND, BOOL, int, int, UINT) { ActivateTopDocument(); }
static void OnNCLButtonUp(HWND, int, int, UINT) { ActivateTopDocument(); }


// The caption's context menu: Dock, Single and Double.
static bool OnNCRButtonDown(HWND toolbox, int x, int y)
{
  POINT p = {x, y};
  // A press whose point is not over the tool box gets no menu and goes on to DefWindowProc.
  if (WindowFromPoint(p) != toolbox) {
    ActivateTopDocument();
    return false;
  }
  HMENU menu = CreatePopupMenu();
  for (const auto &item : layoutitems) AppendMenuA(menu, MF_STRING, item.Id, item.Text);
  // Without TPM_RETURNCMD the chosen item comes back as WM_COMMAND to the tool box and goes
  // through OnCommand. The menu is destroyed once tracking ends.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, toolbox, nullptr);
  DestroyMenu(menu);
  ActivateTopDocument();
  return true;
}

static HBRUSH OnCtlColour(HWND window, HDC dc, HWND control, int) { return HandleCtlColour(window, dc, control); }

LRESULT CALLBACK ToolboxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE:
  // Both are answered with 0 and never reach DefWindowProcA.
  case WM_MOVE: return 0;
    HANDLE_MSG(window, WM_CTLCOLORMSGBOX, OnCtlColour);
    HANDLE_MSG(window, WM_CTLCOLORBTN, OnCtlColour);
    HANDLE_MSG(window, WM_CTLCOLORDLG, OnCtlColour);
    HANDLE_MSG(window, WM_CTLCOLORSTATIC, OnCtlColour);
  case WM_DRAWITEM: OnDrawItem(window, (const DRAWITEMSTRUCT *)lParam); return TRUE;
    HANDLE_MSG(window, WM_LBUTTONDOWN, OnLButtonDown);
    HANDLE_MSG(window, WM_NCLBUTTONUP, OnNCLButtonUp);
  case WM_NCLBUTTONDBLCLK: // a double click on the caption docks the tool box again
    SendMessageA(window, WM_COMMAND, CMD_TOOLBOXDOCK, 0);
    // After the dock command, the double click still goes on to DefWindowProcA.
    break;
    HANDLE_MSG(window, WM_COMMAND, OnCommand);
  case WM_NCRBUTTONDOWN:
    // Returns 0 only when the menu was shown.
    if (OnNCRButtonDown(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) return 0;
    break;
  case UM_MOVEBY: OnMoveBy(window, lParam); return 0;
  case UM_SELECTTOOL: OnSelectTool(window, (int)wParam); return 0;
  default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateToolBox(HWND frame)
{
  const int columns = Columns(), rows = TOOL_COUNT / columns;
  const DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
  // The outer size is the larger of AdjustWindowRect's result and the explicit sum of buttons,
  // caption and frame borders.
  RECT rc = {0, 0, ButtonWidth() * columns + 2, ButtonHeight() * rows};
  AdjustWindowRect(&rc, WS_VISIBLE | WS_CLIPCHILDREN | WS_CAPTION, FALSE);
  int height = std::max((int)(rc.bottom - rc.top), ButtonHeight() * rows + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME));
  int width = std::max((int)(rc.right - rc.left), ButtonWidth() * columns + 2 * GetSystemMetrics(SM_CXFRAME));
  HWND toolbox = CreateWindowExA(WS_EX_TOOLWINDOW, toolboxclass, "", style, ToolBoxLeft, ToolBoxTop, width, height, frame,
                                 nullptr, hInst, nullptr);
  if (!toolbox) {
    DoMessage(frame, FetchString(IDS_TASKERROR));
    return nullptr;
  }
  for (const TOOLROW &row : tooltable) {
    // Each button's control id is its tool number, which OnCommand, OnDrawItem and SetColumns
    // depend on.
    POINT p = ButtonPosition(row.Number);
    HWND button = CreateWindowA("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, p.x, p.y, ButtonWidth(), ButtonHeight(),
                                toolbox, (HMENU)(INT_PTR)row.Number, hInst, nullptr);
    // A tool of a later part keeps its place but cannot be chosen yet.
    if (button && !row.Procedure) EnableWindow(button, FALSE);
    CreateTip(hInst, toolbox, row.Number, FetchString(row.StringId));
  }
  ShowWindow(toolbox, SW_SHOW);
  UpdateWindow(toolbox);
  // Posted, so the layout and then the dock run through OnCommand once messages are dispatched, in
  // this order: columns first, then the dock position.
  PostMessageA(toolbox, WM_COMMAND, ToolBoxDouble ? CMD_TOOLBOXDOUBLE : CMD_TOOLBOXSINGLE, 0);
  PostMessageA(toolbox, WM_COMMAND, CMD_TOOLBOXDOCK, 0);
  if (hwndclient) UpdateWindow(hwndclient);
  return toolbox;
}
