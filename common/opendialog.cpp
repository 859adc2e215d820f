// The open dialog of the image files, with a preview of the selected file at its right.
#include "filedialogs.h"
#include "config.h"
#include "imagedialog.h"
#include "imagefile.h"
#include "ownerdraw.h"
#include "paths.h"
#include "resource.h"
#include "scale.h"
#include <windowsx.h>
#include <commctrl.h>
#include <stdio.h>
#include <string.h>

HDIB OpenPreviewImage = 0;

// The extra controls of the template stand at its top; the hook puts them at these heights (pixels of
// the hook dialog's client area), keeping their horizontal place.
struct PREVIEWPLACE {
  int Control;
  int Top;
};
static const PREVIEWPLACE previewplaces[] = {
    {IDC_OPENPREVIEW, 35}, {IDC_OPENPREVIEWSHOW, 180}, {IDC_OPENPREVIEWINFO, 204}};

static void FreePreviewImage()
{
  if (OpenPreviewImage) GlobalFree(OpenPreviewImage);
  OpenPreviewImage = 0;
}

// "Colors:" of the information text: 2 to the power of the bit count, grouped by thousands.
static const char *ColourCount(int bits)
{
  static char text[32];
  uint64_t count = 1ull << bits;
  if (count <= 0xFFFFFFFFull) return formatlong((int32_t)(uint32_t)count);
  snprintf(text, sizeof text, "%s,%03u", formatlong((int32_t)(uint32_t)(count / 1000)), (unsigned)(count % 1000));
  return text;
}

// Width, depth and colours of the previewed image; empty when there is none.
static void ShowFileInformation(HWND dialog)
{
  int width, height, bits;
  char text[128] = "";
  if (OpenPreviewImage && GetBitmapDimensions(OpenPreviewImage, &width, &height, &bits, nullptr) && bits >= 1 &&
      bits <= 32)
    snprintf(text, sizeof text, "Width: %d\nDepth: %d\nColors: %s", width, height, ColourCount(bits));
  SetDlgItemTextA(dialog, IDC_OPENPREVIEWINFO, text);
}

static UINT_PTR Open_OnInitDone(HWND dialog, OFNOTIFYA *)
{
  CheckDlgButton(dialog, IDC_OPENPREVIEWSHOW, ShowFileOpenPreview ? BST_CHECKED : BST_UNCHECKED);
  FreePreviewImage();
  for (const PREVIEWPLACE &place : previewplaces) {
    HWND control = GetDlgItem(dialog, place.Control);
    RECT rect;
    if (!control || !GetWindowRect(control, &rect)) continue;
    MapWindowPoints(HWND_DESKTOP, dialog, (POINT *)&rect, 2);
    SetWindowPos(control, nullptr, rect.left, place.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return 0;
}

// The file is loaded whether or not the preview is shown, so that its information is always there.
static UINT_PTR Open_OnSelChange(HWND dialog, OFNOTIFYA *)
{
  char path[MAX_PATH];
  LRESULT needed = SendMessageA(GetParent(dialog), CDM_GETFILEPATH, sizeof path, (LPARAM)path);
  if (needed <= 0 || needed > (LRESULT)sizeof path) return 0;
  FreePreviewImage();
  OpenPreviewImage = LoadImageA(nullptr, path, nullptr, nullptr);
  ShowFileInformation(dialog);
  InvalidateRect(GetDlgItem(dialog, IDC_OPENPREVIEW), nullptr, FALSE);
  return 0;
}

static const CDNROW opennotifications[] = {
    {CDN_INITDONE, Open_OnInitDone},
    {CDN_SELCHANGE, Open_OnSelChange},
};

static LRESULT Open_OnNotify(HWND dialog, int, NMHDR *header)
{
  return DispatchFileNotify(dialog, header, opennotifications, sizeof opennotifications / sizeof *opennotifications);
}

static void Open_OnCommand(HWND dialog, int id, HWND control, UINT)
{
  if (id != IDC_OPENPREVIEWSHOW) return;
  ShowFileOpenPreview = (int32_t)SendMessageA(control, BM_GETCHECK, 0, 0);
  InvalidateRect(GetDlgItem(dialog, IDC_OPENPREVIEW), nullptr, FALSE);
}

// The image scaled to fit the pane by whole percent on both axes, centred and clipped to the inside of
// the pane's edge.
static void DrawPreview(HDC dc, const RECT *item, const RECT *inside)
{
  HRGN clip = CreateRectRgnIndirect(inside);
  SelectClipRgn(dc, clip);
  HDIB copy = COMMONPromoteToTrueColour(OpenPreviewImage);
  int width, height;
  if (copy && GetBitmapDimensions(copy, &width, &height, nullptr, nullptr) && width > 0 && height > 0) {
    int across = (item->right - item->left) * 100 / width;
    int down = (item->bottom - item->top) * 100 / height;
    int percent = across < down ? across : down;
    HDIB scaled = COMMONScaleDib(copy, percent, percent);
    if (scaled) {
      GlobalFree(copy);
      copy = scaled;
    }
    COMMONDrawBitmapInRectNoResize(dc, item, copy, nullptr);
  }
  if (copy) GlobalFree(copy);
  SelectClipRgn(dc, nullptr);
  if (clip) DeleteObject(clip);
}

static BOOL Open_OnDrawItem(HWND dialog, const DRAWITEMSTRUCT *item)
{
  if (item->CtlID != IDC_OPENPREVIEW) return FALSE;
  RECT edge = item->rcItem;
  DrawEdge(item->hDC, &edge, EDGE_SUNKEN, BF_RECT);
  RECT inside = item->rcItem;
  InflateRect(&inside, -2, -2);
  FillRect(item->hDC, &inside, (HBRUSH)GetStockObject(WHITE_BRUSH));
  if (OpenPreviewImage && IsDlgButtonChecked(dialog, IDC_OPENPREVIEWSHOW) == BST_CHECKED)
    DrawPreview(item->hDC, &item->rcItem, &inside);
  return TRUE;
}

static void Open_OnDestroy(HWND) { FreePreviewImage(); }

UINT_PTR CALLBACK OFNHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(dialog, WM_NOTIFY, Open_OnNotify);
    HANDLE_MSG(dialog, WM_COMMAND, Open_OnCommand);
    HANDLE_MSG(dialog, WM_DESTROY, Open_OnDestroy);
  case WM_DRAWITEM: return Open_OnDrawItem(dialog, (const DRAWITEMSTRUCT *)lParam);
  }
  return 0;
}

int GetOpenImageFileName(HWND owner, char *path)
{
  // The dialog starts in the drive and folder of the incoming path; its file name is left out.
  char folder[MAX_PATH + 2];
  char title[MAX_PATH + 1];
  PATHPARTS parts;
  SplitPath(path, &parts);
  snprintf(folder, sizeof folder, "%s%s", parts.Drive, parts.Folder);
  size_t length = strlen(folder);
  if (length && folder[length - 1] != '\\' && length + 1 < sizeof folder) strcat(folder, "\\");
  path[0] = 0;
  title[0] = 0;

  OPENFILENAMEA ofn;
  FillImageFileRecord(&ofn, owner, path, title, sizeof title, OFNHookProc,
                      OFN_ENABLETEMPLATE | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  ofn.lpstrInitialDir = folder;
  ofn.lpTemplateName = "CommonOpenFileNameEx";
  BOOL chosen = GetOpenFileNameA(&ofn);
  // A failed dialog may leave the size it wanted in the buffer: the caller gets an empty path instead.
  if (!chosen) path[0] = 0;
  return EndImageFileDialog(owner, &ofn, chosen);
}
