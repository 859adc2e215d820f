// The filter dialog: the source of a run, the dialog procedure, previews and applying the result.
#include "filterdialog.h"
#include <ctype.h>
#include <initializer_list>
#include <stdio.h>
#include <string.h>
#include <windowsx.h>
#include "blockcopy.h"
#include "blockset.h"
#include "commands.h"
#include "config.h"
#include "filtercontrols.h"
#include "filtermenu.h"
#include "filterpanes.h"
#include "filterrefusal.h"
#include "filterparams.h"
#include "filterres.h"
#include "filterselection.h"
#include "filtertable.h"
#include "globals.h"
#include "help.h"
#include "imageutil.h"
#include "messages.h"
#include "ownerdraw.h"
#include "resource.h"
#include "services.h"
#include "undo.h"
#include "viewgeom.h"

// The record of the open dialog (the dialog is modal: at most one is open).
static FILTERPARAM *current;
// The row whose run the after pane shows; -1 while it shows the copy of the source.
static int shownRow = -1;

// Both panes open at actual size.
static const int PANE_ZOOM_START = 100;

// Longest filter name read from the list, without its terminator.
static const int NAME_LENGTH = 259;

void FilterHelpTopic(const char *name, char *topic, size_t size)
{
  snprintf(topic, size, "%s", name ? "FILTER" : "FILTERS");
  if (!name) return;
  size_t n = strlen(topic);
  for (int i = 0; name[i] && i < NAME_LENGTH + 1 && n + 1 < size; i++)
    if (isalnum((unsigned char)name[i])) topic[n++] = (char)toupper((unsigned char)name[i]);
  topic[n] = 0;
}

// ---- The list of filters -------------------------------------------------------------------------------

// The table row of the chosen list item, or -1.
static int ChosenRow(HWND dialog)
{
  HWND list = GetDlgItem(dialog, IDC_FILTERLIST);
  LRESULT item = SendMessageA(list, CB_GETCURSEL, 0, 0);
  if (item == CB_ERR) return -1;
  int row = (int)SendMessageA(list, CB_GETITEMDATA, (WPARAM)item, 0) - 1;
  return row >= 0 && row < FILTER_COUNT ? row : -1;
}

// The filters offered for the source, each item carrying its row + 1; the row asked for (or the filter
// used last) chosen, else the first.
static void FillFilterList(HWND dialog, FILTERPARAM *p)
{
  HWND list = GetDlgItem(dialog, IDC_FILTERLIST);
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  for (int row = 0; row < FILTER_COUNT; row++) {
    if (!FilterIsOffered(p->ImageType, p->IsSelection, p->SelectionHasMask, row)) continue;
    LRESULT item = SendMessageA(list, CB_ADDSTRING, 0, (LPARAM)filtertype[row].Name);
    if (item >= 0) SendMessageA(list, CB_SETITEMDATA, (WPARAM)item, (LPARAM)(row + 1));
  }
  const char *wanted = p->FilterIndex >= 0 && p->FilterIndex < FILTER_COUNT ? filtertype[p->FilterIndex].Name
                                                                            : DefaultFilterType;
  LRESULT found = wanted[0] ? SendMessageA(list, CB_FINDSTRING, (WPARAM)-1, (LPARAM)wanted) : CB_ERR;
  SendMessageA(list, CB_SETCURSEL, found == CB_ERR ? 0 : (WPARAM)found, 0);
}

// ---- Preview -------------------------------------------------------------------------------------------

static void EnableRunButtons(HWND dialog, BOOL enable)
{
  for (int id : {IDC_PREVIEW, IDOK, IDCANCEL}) EnableWindow(GetDlgItem(dialog, id), enable);
}

// Runs the chosen filter on the source into the after pane; false when it failed (after a message).
static bool Preview(HWND dialog, FILTERPARAM *p)
{
  int row = ChosenRow(dialog);
  if (row < 0 || !filtertype[row].Function) return false;
  if (int refusal = FilterRefusalMessage(row, p->Source, p)) {
    DoMessage(dialog, FetchString(refusal));
    return false;
  }
  EnableRunButtons(dialog, FALSE);
  HCURSOR old = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  FilterFreeMasks(p);
  HDIB result = filtertype[row].Function(p->Source, p);
  SetCursor(old);
  EnableRunButtons(dialog, TRUE);
  if (!result) {
    DoMessage(dialog, FetchString(IDS_MEMORYERROR));
    return false;
  }
  if (p->Result) GlobalFree(p->Result);
  p->Result = result;
  shownRow = row;
  if (!GetBitmapDimensions(result, &p->ResultWidth, &p->ResultDepth, nullptr, nullptr))
    DoMessage(dialog, FetchString(IDS_MEMORYERROR));
  RedrawFilterPane(dialog, IDC_AFTERPANE);
  p->Stale = 0;
  return true;
}

// The after pane shows the source again.
static void ResetResult(HWND dialog, FILTERPARAM *p)
{
  HDIB copy = DuplicateObject(p->Source);
  if (!copy) return;
  if (p->Result) GlobalFree(p->Result);
  p->Result = copy;
  shownRow = -1;
  GetBitmapDimensions(copy, &p->ResultWidth, &p->ResultDepth, nullptr, nullptr);
  RedrawFilterPane(dialog, IDC_AFTERPANE);
}

// ---- The dialog procedure ------------------------------------------------------------------------------

static BOOL Filter_OnInitDialog(HWND dialog, HWND, LPARAM lParam)
{
  FILTERPARAM *p = current = (FILTERPARAM *)lParam;
  p->Dialog = dialog;
  shownRow = -1;
  AddDialogControls(dialog, "MasterFilterBox01");
  AddDialogControls(dialog, "MasterFilterBox02");
  AttachFilterPanes(dialog, p);
  ShowFilterZoom(dialog, p);
  FillFilterList(dialog, p);
  CheckDlgButton(dialog, IDC_REMEMBER, FilterRemember ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_TRACK, TrackFilterWindows ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_APPLYTODUPLICATE, FilterApplyToDuplicate ? BST_CHECKED : BST_UNCHECKED);
  SetFilterDefaults(dialog, p);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FILTERLIST, CBN_CLOSEUP), (LPARAM)GetDlgItem(dialog, IDC_FILTERLIST));
  SetFocus(GetDlgItem(dialog, IDOK));
  CentreWindow(dialog);
  return FALSE;
}

static void OnOK(HWND dialog, FILTERPARAM *p)
{
  // With no filter on offer there is nothing to apply: OK closes like Cancel.
  if (ChosenRow(dialog) < 0) {
    EndDialog(dialog, IDCANCEL);
    return;
  }
  // The result must match the controls shown and the filter chosen (a preview of one filter, then another
  // chosen in the list, would apply the first): a run that fails now keeps the dialog open, so that
  // nothing half-done reaches the document.
  if ((p->Stale || ChosenRow(dialog) != shownRow) && !Preview(dialog, p)) return;
  if (FilterRemember) {
    char name[NAME_LENGTH + 1] = "";
    GetDlgItemTextA(dialog, IDC_FILTERLIST, name, sizeof name);
    snprintf(DefaultFilterType, sizeof DefaultFilterType, "%s", name);
  }
  EndDialog(dialog, IDOK);
}

static void OnHelp(HWND dialog)
{
  int row = ChosenRow(dialog);
  char topic[NAME_LENGTH + 8];
  FilterHelpTopic(row >= 0 ? filtertype[row].Name : nullptr, topic, sizeof topic);
  DoHelp(dialog, topic);
}

static int32_t CheckState(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

static void Filter_OnCommand(HWND dialog, int id, HWND control, UINT code)
{
  FILTERPARAM *p = current;
  if (!p || FilterDoCommand(dialog, MAKEWPARAM(id, code), (LPARAM)control, p)) return;
  if (FilterPaneCommand(dialog, id, p)) return;
  switch (id) {
  case IDOK: OnOK(dialog, p); break;
  case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
  case IDC_FILTERHELP: OnHelp(dialog); break;
  case IDC_PREVIEW: Preview(dialog, p); break;
  case IDC_FILTERLIST:
    if (code == CBN_CLOSEUP) SetFilterLevel(dialog, ChosenRow(dialog));
    break;
  case IDC_REMEMBER: FilterRemember = CheckState(dialog, id); break;
  case IDC_APPLYTODUPLICATE: FilterApplyToDuplicate = CheckState(dialog, id); break;
  case IDC_TRACK: TrackFilterWindows = CheckState(dialog, id); break;
  case IDC_RESTOREDEFAULTS:
    RestoreFilterDefaults(p);
    SetFilterDefaults(dialog, p);
    ResetResult(dialog, p);
    break;
  default: break;
  }
}

static void Filter_OnScroll(HWND dialog, HWND control, UINT code, int position)
{
  if (!current || !control) return;
  if (FilterHandleScrollMessage(control, WM_HSCROLL, MAKEWPARAM(code, position), (LPARAM)control))
    UpdateFilterScrollBars(dialog, control, GetDlgCtrlID(control), current);
}

static void Filter_OnDrawItem(HWND dialog, const DRAWITEMSTRUCT *item)
{
  if (!current) return;
  if (!DrawFilterPaneItem(dialog, item, current))
    FilterDrawDialogItems(dialog, WM_DRAWITEM, item->CtlID, (LPARAM)item, current);
}

// Stepping the rotation angle answers 0, which lets the up-down move; no other notification is answered.
static void Filter_OnNotify(HWND dialog, WPARAM wParam, LPARAM lParam)
{
  int answer = -1;
  FilterHandleNotifyMessage(dialog, WM_NOTIFY, wParam, lParam, &answer);
}

INT_PTR CALLBACK MasterFilterProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(dialog, WM_INITDIALOG, Filter_OnInitDialog);
  case WM_COMMAND: HANDLE_WM_COMMAND(dialog, wParam, lParam, Filter_OnCommand); return TRUE;
  case WM_HSCROLL: HANDLE_WM_HSCROLL(dialog, wParam, lParam, Filter_OnScroll); return TRUE;
  case WM_VSCROLL: HANDLE_WM_VSCROLL(dialog, wParam, lParam, Filter_OnScroll); return TRUE;
  case WM_DRAWITEM: HANDLE_WM_DRAWITEM(dialog, wParam, lParam, Filter_OnDrawItem); return TRUE;
  case WM_NOTIFY: Filter_OnNotify(dialog, wParam, lParam); return FALSE;
  case UM_UPDATE:
    if (current && (wParam == IDC_BEFOREPANE || wParam == IDC_AFTERPANE)) FilterPaneFollow(dialog, (int)wParam, current);
    return TRUE;
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLORBTN: return (INT_PTR)HandleCtlColour(dialog, (HDC)wParam, (HWND)lParam);
  default: return FALSE;
  }
}

// ---- Applying the result -------------------------------------------------------------------------------

// A new untitled document with a copy of the result; the source document stays as it was.
static void ApplyToDuplicate(FILTERPARAM *p)
{
  SendMessageA(hwndmain, UM_OPENIMAGEASNEW, 0, (LPARAM)p->Result);
}

// The result in place of the document image, after the undo copy.
static void ApplyToImage(HWND document, BLOCKSET *r, FILTERPARAM *p)
{
  if (!CreateUndo(document, r)) {
    DoMessage(document, FetchString(IDS_MEMORYERROR));
    return;
  }
  if (r->Image) GlobalFree(r->Image);
  r->Image = p->Result;
  p->Result = 0;
  SetImageType(r);
  AdjustToolColours(r);
  InvalidateRect(document, nullptr, TRUE);
  UpdateWindow(document);
  // Fitted from where the window stands: sized at the client's size alone, a cascaded window of a large
  // image would reach past the client with its caption buttons and scroll bars.
  FitTaskWindow(document, r);
  SendMessageA(document, UM_MODIFIED, 0, 0);
}

int DoMasterFilterDialog(HWND document, BLOCKSET *r, int row)
{
  FILTERPARAM param;
  memset(&param, 0, sizeof param);
  FILTERSELECTION selection;
  HDIB masked = 0;
  if (GetDocumentSelection(r, &selection)) masked = FilterTakeSelection(&selection, r->PaperColour, &param);
  if (!param.Source) param.Source = r->Image;
  param.Window = document;
  param.FilterIndex = row;
  param.SourceZoom = param.ResultZoom = PANE_ZOOM_START;
  // A floating image may differ in depth from its document (a dithered selection of a true-colour
  // image): the filters read the source's rows by the source's own type.
  param.ImageType = param.Source ? GetImageType(param.Source, nullptr) : IMAGE_NONE;
  param.Result = param.Source ? DuplicateObject(param.Source) : 0;
  param.MatteColour = r->PaperColour;
  if (!param.Source || !param.Result ||
      !GetBitmapDimensions(param.Source, &param.SourceWidth, &param.SourceDepth, nullptr, nullptr) ||
      !GetBitmapDimensions(param.Result, &param.ResultWidth, &param.ResultDepth, nullptr, nullptr)) {
    if (masked) GlobalFree(masked);
    if (param.Result) GlobalFree(param.Result);
    return 0;
  }
  ImposeFilterParams(&param);
  INT_PTR end = DialogBoxParamA(hInst, "MasterFilterBox", document, MasterFilterProc, (LPARAM)&param);
  current = nullptr;
  if (end == IDOK) {
    if (FilterApplyToDuplicate) ApplyToDuplicate(&param);
    else if (param.IsSelection) {
      // The selection goes back into the document by index: its values must be the document's own.
      if (FilterMatchDocument(&param, r->Image)) ApplyToDocumentSelection(r, &param);
      else DoMessage(document, FetchString(IDS_MEMORYERROR));
    }
    else ApplyToImage(document, r, &param);
  }
  DeposeFilterParams(&param);
  if (masked) GlobalFree(masked);
  if (param.Result) GlobalFree(param.Result);
  FilterFreeMasks(&param);
  UpdateWindow(document);
  return end == IDOK;
}
