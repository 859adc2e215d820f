// The conversion dialogs: the user picks a strategy while a small preview shows the image converted that
// way; OK converts the whole image into a new image, which the document opens as a new document.
#include <windowsx.h>
#include "imagedialogs.h"
#include "config.h"
#include "conversions.h"
#include "dialogsres.h"
#include "globals.h"
#include "help.h"
#include "imagesettings.h"
#include "messages.h"
#include "palette.h"
#include "resource.h"
#include "scale.h"
#include "spinfield.h"
#include "services.h"

// What tells the two dialogs apart.
struct CONVERTDIALOG {
  const char *Template;
  int Preview;          // the owner-drawn preview button
  int First, Last;      // the strategy radio buttons
  int32_t *Stored;      // the configuration global holding the chosen strategy
  HDIB (*Convert)(HDIB image, int strategy, bool preview);
};

static HDIB MonoBy(HDIB image, int strategy, bool) { return ConvertToMonoBy(image, strategy); }
static HDIB PaletteBy(HDIB image, int strategy, bool preview) { return ConvertToPaletteBy(image, strategy, !preview); }

static const CONVERTDIALOG monodialog = {"ConvertToMonoBox", IDC_MONOPREVIEW, MONO_FIRST, MONO_LAST, &ToMonoType, MonoBy};
static const CONVERTDIALOG palettedialog = {"ConvertToPaletteBox", IDC_PALETTEPREVIEW, PALETTE_FIRST, PALETTE_LAST,
                                            &ToPaletteType, PaletteBy};

// The brightness and contrast fields of the mono dialog and the settings they edit.
static const struct {
  int Id;
  int *Setting;
} ditherfields[] = {{IDC_MONOBRIGHTNESS, &DitherBrightness}, {IDC_MONOCONTRAST, &DitherContrast}};

// The open dialog (one at a time) and the image it shows, which it only reads.
static const CONVERTDIALOG *convertdialog;
static HDIB convertimage;

static int CheckedStrategy(HWND dialog, const CONVERTDIALOG *d)
{
  for (int id = d->First; id <= d->Last; id++)
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) return id;
  return d->First;
}

static BOOL OnInitDialog(HWND dialog, HWND, LPARAM lParam)
{
  convertimage = (HDIB)lParam;
  const CONVERTDIALOG *d = convertdialog;
  int stored = *d->Stored;
  CheckDlgButton(dialog, stored >= d->First && stored <= d->Last && GetDlgItem(dialog, stored) ? stored : d->First,
                 BST_CHECKED);
  if (d == &monodialog)
    for (const auto &f : ditherfields) SetSpinField(dialog, f.Id, (unsigned)*f.Setting);
  CentreWindow(dialog);
  SetFocus(GetDlgItem(dialog, IDOK));
  return FALSE;
}

// The preview: a copy scaled to the button, converted as the checked strategy says, drawn centred.
static void DrawPreview(HWND dialog, const DRAWITEMSTRUCT *item)
{
  int width, height;
  if (!GetBitmapDimensions(convertimage, &width, &height, nullptr, nullptr) || width < 1 || height < 1) return;
  int itemWidth = item->rcItem.right - item->rcItem.left, itemHeight = item->rcItem.bottom - item->rcItem.top;
  int px = itemWidth * 100 / width, py = itemHeight * 100 / height;
  int percent = px < py ? px : py;
  HDIB small = ResizeDib(convertimage, percent < 1 ? 1 : percent);
  if (!small) return;
  int smallWidth, smallHeight;
  GetBitmapDimensions(small, &smallWidth, &smallHeight, nullptr, nullptr);
  int x = smallWidth < itemWidth ? (itemWidth - smallWidth) / 2 : 0;
  int y = smallHeight < itemHeight ? (itemHeight - smallHeight) / 2 : 0;
  HDIB converted = convertdialog->Convert(small, CheckedStrategy(dialog, convertdialog), true);
  if (converted) {
    DrawBitmap(item->hDC, item->rcItem.left + x, item->rcItem.top + y, converted, SRCCOPY);
    GlobalFree(converted);
  }
  GlobalFree(small);
}

static void RedrawPreview(HWND dialog) { InvalidateRect(GetDlgItem(dialog, convertdialog->Preview), nullptr, FALSE); }

static void End(HWND dialog, int result)
{
  convertimage = 0;
  EndDialog(dialog, result);
}

static void OnCommand(HWND dialog, int id, HWND, UINT)
{
  const CONVERTDIALOG *d = convertdialog;
  if (id >= d->First && id <= d->Last) {
    *d->Stored = id; // kept at once: Cancel abandons the conversion, not the choice
    RedrawPreview(dialog);
    return;
  }
  if (d == &monodialog)
    for (const auto &f : ditherfields)
      if (id == f.Id) {
        // The dialog's own initialisation fills the fields before it is shown: that changes nothing.
        if (!IsWindowVisible(dialog)) return;
        *f.Setting = (int)GetDlgItemInt(dialog, id, nullptr, FALSE);
        RedrawPreview(dialog);
        return;
      }
  switch (id) {
  case IDOK: End(dialog, 1); break;
  case IDCANCEL: End(dialog, 0); break;
  case IDC_HELPBUTTON: DoHelp(dialog, "CONVERTTO"); break;
  }
}

static INT_PTR ConvertDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnInitDialog);
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *item = (const DRAWITEMSTRUCT *)lParam;
    if (!convertimage || item->CtlID != (UINT)convertdialog->Preview) return FALSE;
    DrawPreview(dialog, item);
    return TRUE;
  }
  case WM_COMMAND:
    if (convertimage) HANDLE_WM_COMMAND(dialog, wParam, lParam, OnCommand);
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK ConvertToMonoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  return ConvertDialogProc(dialog, message, wParam, lParam);
}

INT_PTR CALLBACK ConvertToPaletteProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  return ConvertDialogProc(dialog, message, wParam, lParam);
}

// Runs a dialog; on OK converts the whole image by the stored strategy under the wait cursor.
static HDIB RunConversion(HWND window, HDIB image, const CONVERTDIALOG *d, DLGPROC proc)
{
  convertdialog = d;
  HDIB result = 0;
  if (DialogBoxParamA(hInst, d->Template, window, proc, (LPARAM)image) > 0) {
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    result = d->Convert(image, *d->Stored, false);
    SetCursor(old);
    if (!result) DoMessage(window, FetchString(IDS_MEMORYERROR));
  }
  UpdateWindow(window);
  return result;
}

HDIB ConvertToMono(HWND window, HDIB image) { return RunConversion(window, image, &monodialog, ConvertToMonoProc); }

HDIB ConvertToPalette(HWND window, HDIB image)
{
  return RunConversion(window, image, &palettedialog, ConvertToPaletteProc);
}
