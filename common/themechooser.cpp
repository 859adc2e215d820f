// The theme chooser: lists the theme libraries of the folder "theme" with a preview of each and stores the
// chosen file name. The new theme acts at the next start; the bound theme is never touched here.
#include "theme.h"
#include "themestate.h"
#include "config.h"
#include "globals.h"
#include "messages.h"
#include "palette.h"
#include "resource.h"
#include "services.h"
#include <windowsx.h>
#include <stdio.h>
#include <string.h>

static const char RestartNotice[] = "You must restart this application for your new theme to become active.";

// The open chooser's name buffer and the height of its list's text.
static char *chooserName;
// Set from the list's font when the dialog starts; Chooser_OnDrawItem uses it as the height of the
// name band.
static int chooserTextHeight;

void ThemeDisplayName(const char *fileName, char *name, size_t size)
{
  // Only the first underscore counts: "X__Blue.old.dll" skips both underscores and stops at the
  // first dot, giving "Blue".
  const char *start = strchr(fileName, '_');
  if (!start) {
    snprintf(name, size, "%s", fileName);
    return;
  }
  while (*start == '_') start++;
  const char *dot = strchr(start, '.');
  // With no dot the whole rest is shown; snprintf also cuts the name to fit size.
  int length = dot ? (int)(dot - start) : (int)strlen(start);
  snprintf(name, size, "%.*s", length, start);
}

// The preview of a listed theme. The bound library gives its own through the binding; any other library
// is loaded for the moment, started, asked and shut down again only when it started.
static HDIB TakeThemePreview(const char *fileName)
{
  // The bound theme's preview comes through its kept entry, so its library is not started a second
  // time.
  if (ThemeLibrary && lstrcmpiA(fileName, ThemeLibraryName) == 0) return COMMONTHEMEGetBitmap(0);
  char path[MAX_PATH];
  if (!MakeThemePath(fileName, path)) return nullptr;
  HMODULE library = LoadLibraryA(path);
  if (!library) return nullptr;
  HDIB preview = nullptr;
  // LoadLibraryA returns the module already mapped and raises its count, so the FreeLibrary below
  // leaves the bound library in place.
  if (library == ThemeLibrary) {
    preview = COMMONTHEMEGetBitmap(0); // the bound library under another spelling of its name
  } else {
    THEMEINITPROC init = (THEMEINITPROC)GetProcAddress(library, THEME_INIT);
    // The library is started with the program's own identity, and THEMEDeInit is called only after
    // THEMEInit succeeded. The preview is global memory, so it outlives FreeLibrary and remains
    // the caller's to free.
    if (init && init(THEME_APPLICATION, THEME_MAJOR, THEME_MINOR, THEME_PATCH)) {
      THEMEGETBITMAPPROC getBitmap = (THEMEGETBITMAPPROC)GetProcAddress(library, THEME_GETBITMAP);
      if (getBitmap) preview = getBitmap(0);
      THEMEDEINITPROC deInit = (THEMEDEINITPROC)GetProcAddress(library, THEME_DEINIT);
      if (deInit) deInit();
    }
  }
  FreeLibrary(library);
  return preview;
}

// Adds every "THEME_*.dll" file of the theme folder with its preview; returns the tallest preview height.
static int FillThemeList(HWND list)
{
  // 12 is the least preview height, the same one that Chooser_OnMeasureItem assumes.
  int tallest = 12;
  char pattern[MAX_PATH];
  if (!MakeThemePath("THEME_*.dll", pattern)) return tallest;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return tallest;
  do {
    // Names starting with a dot and folders that match the pattern are skipped.
    if (found.cFileName[0] == '.' || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    int index = ListBox_AddString(list, found.cFileName);
    if (index < 0) continue;
    HDIB preview = TakeThemePreview(found.cFileName);
    // The item data owns the preview until Chooser_OnDestroy frees it; a null preview is kept as 0
    // and the item is drawn with its name only.
    ListBox_SetItemData(list, index, (LPARAM)preview);
    int height = 0;
    if (preview && GetBitmapDimensions(preview, nullptr, &height, nullptr, nullptr) && height > tallest)
      tallest = height;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return tallest;
}

static int MeasureListText(HWND list)
{
  HFONT font = GetWindowFont(list);
  if (!font) return 16;
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA metrics;
  int height = GetTextMetricsA(dc, &metrics) ? metrics.tmHeight : 16;
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return height;
}

static BOOL Chooser_OnInitDialog(HWND dialog, HWND, LPARAM name)
{
  // The buffer is kept in a static so that TakeChosenName can write to it when the dialog ends.
  chooserName = (char *)name;
  chooserTextHeight = 16;
  HWND list = GetDlgItem(dialog, IDC_THEMELIST);
  int tallest = FillThemeList(list);
  chooserTextHeight = MeasureListText(list);
  // For example, a tallest preview of 40 and a text height of 16 give 66. The sum is capped at
  // 255, the most a list-box item height can be.
  int itemHeight = tallest + chooserTextHeight + 10;
  ListBox_SetItemHeight(list, 0, itemHeight > 255 ? 255 : itemHeight);
  // Selects the first entry whose text begins with the stored name, ignoring case; nothing is
  // selected when none matches.
  ListBox_SelectString(list, -1, chooserName);
  SetFocus(GetDlgItem(dialog, IDOK));
  CentreWindow(dialog);
  // Returning FALSE keeps the focus on OK instead of letting the dialog manager set it.
  return FALSE; // the focus is set
}

static void Chooser_OnMeasureItem(HWND, MEASUREITEMSTRUCT *item)
{
  // This is only a first guess (least preview, default text height, padding); Chooser_OnInitDialog
  // sets the measured height after it fills the list.
  item->itemHeight = 12 + 16 + 10;
}

static void Chooser_OnDrawItem(HWND, const DRAWITEMSTRUCT *item)
{
  if (item->CtlID != IDC_THEMELIST || item->itemID == (UINT)-1) return;
  HDC dc = item->hDC;
  RECT rect = item->rcItem;
  bool selected = (item->itemState & ODS_SELECTED) != 0;
  if (selected) {
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    FillRect(dc, &rect, (HBRUSH)GetStockObject(WHITE_BRUSH));
    FrameRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  }
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColour = SetTextColor(dc, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
  HDIB preview = (HDIB)item->itemData;
  if (preview) DrawBitmap(dc, rect.left + 4, rect.top + 4, preview, SRCCOPY);

  char fileName[MAX_PATH] = "", name[MAX_PATH];
  HWND list = item->hwndItem;
  // A name that does not fit the buffer leaves fileName empty, and the item then shows no name.
  if (ListBox_GetTextLen(list, item->itemID) < (int)sizeof fileName) ListBox_GetText(list, item->itemID, fileName);
  ThemeDisplayName(fileName, name, sizeof name);
  // The preview sits 4 pixels in from the top-left corner; the name takes a band one text height
  // tall, 4 pixels above the item's bottom.
  RECT band = {rect.left + 4, rect.bottom - chooserTextHeight - 4, rect.right - 4, rect.bottom - 4};
  DrawTextA(dc, name, -1, &band, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
}

// Copies the selected item's file name into the buffer; false when nothing is selected.
static bool TakeChosenName(HWND list)
{
  int index = ListBox_GetCurSel(list);
  // A name longer than CONFIG_TEXT_LENGTH is refused, so the copy always fits the caller's buffer
  // of CONFIG_TEXT_LENGTH + 1 characters.
  if (index < 0 || ListBox_GetTextLen(list, index) > CONFIG_TEXT_LENGTH) return false;
  char fileName[CONFIG_TEXT_LENGTH + 1];
  ListBox_GetText(list, index, fileName);
  snprintf(chooserName, CONFIG_TEXT_LENGTH + 1, "%s", fileName);
  return true;
}

// Lets the selected library show its own settings.
static void ConfigureTheme(HWND dialog, HWND list)
{
  int index = ListBox_GetCurSel(list);
  char fileName[MAX_PATH] = "", path[MAX_PATH];
  if (index < 0 || ListBox_GetTextLen(list, index) >= (int)sizeof fileName) return;
  ListBox_GetText(list, index, fileName);
  if (!fileName[0] || !MakeThemePath(fileName, path)) return;
  HMODULE library = LoadLibraryA(path);
  if (!library) return;
  THEMECONFIGUREPROC configure = (THEMECONFIGUREPROC)GetProcAddress(library, THEME_CONFIGURE);
  // The library is loaded only for this call: THEMEInit is not called, and the library is freed
  // right after.
  if (configure) configure(dialog, THEME_APPLICATION);
  FreeLibrary(library);
}

static void Chooser_OnCommand(HWND dialog, int id, HWND, UINT notification)
{
  HWND list = GetDlgItem(dialog, IDC_THEMELIST);
  if (id == IDOK || (id == IDC_THEMELIST && notification == LBN_DBLCLK)) {
    // OK and a double-click both end the dialog with 1; with nothing selected, the buffer keeps
    // its old name.
    TakeChosenName(list);
    EndDialog(dialog, 1);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, 0);
  } else if (id == IDC_THEMECONFIGURE) {
    ConfigureTheme(dialog, list);
  }
}

static void Chooser_OnDestroy(HWND dialog)
{
  HWND list = GetDlgItem(dialog, IDC_THEMELIST);
  int count = ListBox_GetCount(list);
  for (int i = 0; i < count; i++) {
    LRESULT preview = ListBox_GetItemData(list, i);
    // Each preview is a global-memory image that the chooser owns. LB_ERR is skipped, and each
    // item's data is cleared so that no preview is freed twice.
    if (preview && preview != LB_ERR) GlobalFree((HDIB)preview);
    ListBox_SetItemData(list, i, 0);
  }
}

INT_PTR CALLBACK ChooseThemeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG:
    return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, Chooser_OnInitDialog);
  case WM_MEASUREITEM:
    HANDLE_WM_MEASUREITEM(dialog, wParam, lParam, Chooser_OnMeasureItem);
    return TRUE;
  case WM_DRAWITEM:
    HANDLE_WM_DRAWITEM(dialog, wParam, lParam, Chooser_OnDrawItem);
    return TRUE;
  case WM_COMMAND:
    HANDLE_WM_COMMAND(dialog, wParam, lParam, Chooser_OnCommand);
    return TRUE;
  case WM_DESTROY:
    HANDLE_WM_DESTROY(dialog, wParam, lParam, Chooser_OnDestroy);
    return TRUE;
  }
  return FALSE;
}

int COMMONThemeChooseTheme(HWND owner, char *name)
{
  INT_PTR result = DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_CHOOSETHEME), owner, ChooseThemeProc, (LPARAM)name);
  // Both -1, when the dialog cannot be shown, and 0, on Cancel, return 0 without the restart
  // notice.
  if (result <= 0) return 0;
  DoMessage(owner, RestartNotice);
  if (owner) UpdateWindow(owner);
  return (int)result;
}
