// The installation wizard: a fixed frame (picture, separator band, Quit, Previous and Next) over pages of
// controls copied from their own templates. Pages, control texts and commands are rows of tables; moving
// between pages shows one page's controls and sets the frame buttons by a few rules.
#include "install.h"
#include <windowsx.h>
#include <stdlib.h>

// Index (not table position) of the page on show; it starts at zero, which is PAGE_WELCOME, and
// GoTo is the only place here that changes it.
int CurrentPage;
// When nonzero, UpdateWizardButtons disables Quit and enables Previous only on pages after
// PAGE_UNPACKED, whatever the page.
int InstallDone;
// Read at start from UpdaterInstalled and replaced by RunUpdater's result; while nonzero, StepPage
// passes over PAGE_UPDATER.
int UpdaterInstalledFlag;
// Read once at start; while nonzero, StepPage passes over PAGE_UPDATELIST.
int UpdateListSuppressed;
// Makes ShowAgeNotice run only the first time the buttons are updated with the welcome page
// current.
static int AgeNoticeShown;

// Page indices of the table.
enum { PAGE_WELCOME = 0, PAGE_NOTES = 1, PAGE_FOLDER = 2, PAGE_AGREEMENT = 3, PAGE_OPTIONS = 5, PAGE_READY = 6,
       // Index 4 is not used, so indices and table positions differ from PAGE_OPTIONS on:
       // PAGE_OPTIONS (5) sits at position 4, PAGE_FINISHED (11) at position 10.
       PAGE_INSTALLING = 7, PAGE_UNPACKED = 8, PAGE_UPDATER = 9, PAGE_UPDATELIST = 10, PAGE_FINISHED = 11 };

// One page: its index, the dialog template its controls are copied from, and the ids ShowPage
// shows for it.
struct PAGEROW {
  int index, templateid;
  // Five slots and a zero end leave room for at most four ids per page.
  int controls[5];  // zero-ended
};

// Next and Previous walk this order; the first and last rows are the pages StepPage never passes
// over.
static const PAGEROW pages[] = {
    {PAGE_WELCOME, IDD_PAGEWELCOME, {IDC_WELCOMETEXT}},
    {PAGE_NOTES, IDD_PAGENOTES, {IDC_NOTESTEXT}},
    {PAGE_FOLDER, IDD_PAGEFOLDER, {IDC_FOLDERLABEL, IDC_FOLDERPATH, IDC_BROWSE, IDC_FOLDERADVICE}},
    {PAGE_AGREEMENT, IDD_PAGEAGREEMENT, {IDC_AGREEMENTTITLE, IDC_AGREEMENT, IDC_AGREED}},
    {PAGE_OPTIONS, IDD_PAGEOPTIONS, {IDC_WHATSNEW, IDC_STARTMENU, IDC_DESKTOP, IDC_OPTIONSTEXT}},
    {PAGE_READY, IDD_PAGEREADY, {IDC_READYTEXT, IDC_READYPATH, IDC_READYCLICK}},
    {PAGE_INSTALLING, IDD_PAGEINSTALLING, {IDC_INSTALLINGTEXT, IDC_PROGRESS}},
    {PAGE_UNPACKED, IDD_PAGEUNPACKED, {IDC_UNPACKEDTEXT}},
    {PAGE_UPDATER, IDD_PAGEUPDATER, {IDC_UPDATERTEXT, IDC_INSTALLUPDATER}},
    {PAGE_UPDATELIST, IDD_PAGEUPDATELIST, {IDC_UPDATELISTTEXT, IDC_SUBSCRIBE, IDC_DONTASK}},
    {PAGE_FINISHED, IDD_PAGEFINISHED, {IDC_FINISHEDTEXT}},
};
// Eleven rows, so positions run from 0 to 10.
static const int PAGECOUNT = (int)(sizeof pages / sizeof pages[0]);

// Texts of the page controls (Windows-1252: \x97 is the em dash, \xBB the right-pointing double angle quote).
struct TEXTROW {
  int id;
  const char *text;
};

// Set once by id in OnInitDialog; IDC_READYPATH starts empty and gets the install path whenever
// the buttons are updated on the ready page.
static const TEXTROW texts[] = {
    {IDC_WELCOMETEXT, "You are about to install Tintara.\n\nClick on Next to begin."},
    {IDC_NOTESTEXT,
     "This is a self-extracting Windows archive. It will install your software and create shortcuts for it. You "
     "must have at least 25 megabytes of temporary free hard drive space. Do not install this software through "
     "Add/Remove Programs.\n\n"
     "Make sure you have no other software running during this installation \x97 spyware blockers, virus "
     "scanners, security programs and firewalls may prevent this installer from functioning correctly.\n\n"
     "(If you encounter a problem with this installer, you probably have security software running which has "
     "blocked it. The easiest way to resolve this, if it happens, is to reboot your computer in Safe mode, run the "
     "installer again, and then reboot normally. To reboot in Safe mode, restart your system, hold down the F8 key "
     "and select Safe mode from the menu that appears.)"},
    {IDC_FOLDERLABEL, "Your software will be installed in:"},
    {IDC_BROWSE, "Browse..."},
    {IDC_FOLDERADVICE,
     "We recommend installing Tintara in its default folder, above, unless you have a good reason for doing "
     "otherwise.\n\nClick on Browse to choose another install location.\n\nYour Tintara installation will include "
     "an uninstall function to remove this software from your system, should you wish to do so. The uninstall "
     "function can be accessed through the Add/Remove Programs item of the Windows Control Panel."},
    {IDC_AGREEMENTTITLE, "End user license agreement for Tintara"},
    {IDC_AGREED, "I have read and agreed to the above license document."},
    {IDC_OPTIONSTEXT,
     "The following options will allow you to customize the installation of Tintara.\n\nWe recommend that you "
     "leave all these options enabled unless you have a good reason for doing otherwise."},
    {IDC_WHATSNEW, "Display the What's New document at the conclusion of this installation"},
    {IDC_STARTMENU, "Add Tintara to the Windows Start menu"},
    {IDC_DESKTOP, "Add a shortcut for Tintara to the Windows desktop"},
    {IDC_READYTEXT,
     "Tintara is ready to be installed.\n\nYour software will be installed in the folder indicated below. You can "
     "modify the installation path and other installation options by clicking on Previous."},
    {IDC_READYPATH, ""},
    {IDC_READYCLICK, "Click on Next to install Tintara"},
    {IDC_INSTALLINGTEXT, "Please wait while Tintara installs."},
    {IDC_UNPACKEDTEXT,
     "All the files required to install Tintara have been unpacked.\n\nPlease click on Next to complete the last "
     "few steps of this installation."},
    {IDC_UPDATERTEXT,
     "You can optionally install Korvint Bresnolix Zyntock.\n\nZyntock will notify you when there are updates "
     "available for your Korvint Bresnolix applications.\n\nYou must be connected to the Internet to install and "
     "use Korvint Bresnolix Zyntock.\n\nZyntock will not affect your use of this application, and it can be "
     "uninstalled at any time.\n\nClick on Install Zyntock to install Zyntock \x97 a new installer window will "
     "open when this installation is complete. Click on Go in the Zyntock installer."},
    {IDC_INSTALLUPDATER, "Install Zyntock"},
    {IDC_UPDATELISTTEXT,
     "Would you like to subscribe to the Korvint Bresnolix E-mail Update List?\n\nThe E-Mail Update List will "
     "notify you when updates are available for the software you have just installed.\n\nTo subscribe to the "
     "list, click on Subscribe. Your web browser will open a page on the Korvint Bresnolix web server with a form to "
     "allow you to add your address to the list.\n\nClick on Next to proceed with this installation.\n\nIf you "
     "subscribe to the list, your e-mail address will not be disclosed to third parties, or used to send you "
     "messages other than postings from the list.\n\nYou can unsubscribe at any time."},
    {IDC_SUBSCRIBE, "Subscribe"},
    {IDC_DONTASK, "Don't ask me again"},
    {IDC_FINISHEDTEXT,
     "Tintara has been installed.\n\nYou can run the Tintara software through the Start \xBB Programs \xBB Tintara "
     "item, or by double-clicking on the Tintara desktop shortcut if you installed one.\n\nPlease click on Close "
     "to close this installer."},
};

// Check boxes checked when the wizard starts.
static const int checkedatstart[] = {IDC_WHATSNEW, IDC_STARTMENU, IDC_DESKTOP};

// Linear search from index to position; an index not in the table yields 0, the welcome page's
// position.
static int PagePosition(int index)
{
  for (int i = 0; i < PAGECOUNT; i++)
    if (pages[i].index == index) return i;
  return 0;
}

// The updater page once the updater is there, the update-list page once the user declined it for good.
static bool PassedOver(int index)
{
  return (index == PAGE_UPDATER && UpdaterInstalledFlag) || (index == PAGE_UPDATELIST && UpdateListSuppressed);
}

// The page step pages away from the current one, passing over the pages not to be shown; the welcome and
// finished pages are never passed over.
static int StepPage(int step)
{
  // Example: on PAGE_UNPACKED (position 7) with step 1, updater installed and the update list
  // suppressed, positions 8 and 9 are passed over and the loop stops at 10, returning
  // PAGE_FINISHED.
  int position = PagePosition(CurrentPage);
  do {
    position += step;
  } while (position > 0 && position < PAGECOUNT - 1 && PassedOver(pages[position].index));
  // A step from an end page can leave the table, e.g. -1 from position 0; the clamps bring it back
  // to the nearest end.
  if (position < 0) position = 0;
  if (position >= PAGECOUNT) position = PAGECOUNT - 1;
  return pages[position].index;
}

// Tests the control's own WS_VISIBLE bit, which the page controls carry even before the wizard
// itself is shown, unlike IsWindowVisible, which also looks at the parents.
static bool HasStyle(HWND control, DWORD style) { return (GetWindowLongA(control, GWL_STYLE) & style) != 0; }

void ShowPage(HWND wizard, int page)
{
  // Every child with an id of 100 or more is hidden; children with lower ids keep their state.
  for (HWND child = GetWindow(wizard, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgCtrlID(child) >= 100) ShowWindow(child, SW_HIDE);
  // A negative page leaves every such control hidden.
  if (page < 0) return;
  // An index not in the table shows the welcome page's controls, through PagePosition's fallback
  // to position 0.
  for (const int *id = pages[PagePosition(page)].controls; *id; id++) ShowWindow(GetDlgItem(wizard, *id), SW_SHOW);
}

static void Enable(HWND wizard, int id, bool enable) { EnableWindow(GetDlgItem(wizard, id), enable); }

void UpdateWizardButtons(HWND wizard)
{
  // The rules run in order and the first that matches returns; which page is current is judged by
  // which marker control is visible.
  if (HasStyle(GetDlgItem(wizard, IDC_FINISHEDTEXT), WS_VISIBLE)) {
    SetDlgItemTextA(wizard, IDC_QUIT, "Close");
    Enable(wizard, IDC_NEXT, false);
    Enable(wizard, IDC_PREVIOUS, false);
    Enable(wizard, IDC_QUIT, true);
    return;
  }
  // Next is left as the previous call set it.
  if (InstallDone) {
    Enable(wizard, IDC_QUIT, false);
    // Previous is allowed only on pages with a higher index than PAGE_UNPACKED, such as the
    // updater and update-list pages.
    Enable(wizard, IDC_PREVIOUS, CurrentPage > PAGE_UNPACKED);
    return;
  }
  Enable(wizard, IDC_PREVIOUS, CurrentPage != PAGE_WELCOME);
  if (CurrentPage == PAGE_WELCOME && !AgeNoticeShown) {
    AgeNoticeShown = 1;
    ShowAgeNotice(wizard);
  }
  // OnAgreed re-runs this on every notification of the check box, so Next follows the box as it
  // changes.
  if (HasStyle(GetDlgItem(wizard, IDC_AGREEMENT), WS_VISIBLE)) {
    Enable(wizard, IDC_NEXT, IsDlgButtonChecked(wizard, IDC_AGREED) == BST_CHECKED);
  } else if (HasStyle(GetDlgItem(wizard, IDC_READYTEXT), WS_VISIBLE)) {
    char path[MAX_PATH];
    // lstrcpynA truncates to MAX_PATH - 1 characters; the trailing backslash is then dropped, e.g.
    // "C:\A\Tintara\" shows as "C:\A\Tintara".
    lstrcpynA(path, ExpandMacros(wizard, "%%INSTALLPATH%%"), sizeof path);
    size_t n = strlen(path);
    if (n && path[n - 1] == '\\') path[n - 1] = 0;
    SetDlgItemTextA(wizard, IDC_READYPATH, path);
  } else if (HasStyle(GetDlgItem(wizard, IDC_INSTALLINGTEXT), WS_VISIBLE)) {
    Enable(wizard, IDC_PREVIOUS, false);
    Enable(wizard, IDC_NEXT, false);
    // Posted rather than called, so OnInstall runs from the queue after this call returns and the
    // page is on show.
    PostMessageA(wizard, UM_INSTALL, 0, 0);
  } else {
    Enable(wizard, IDC_NEXT, true);
  }
}

void EndWizard(HWND wizard)
{
  // The log is written before the dialog ends; EndDialog only marks the modal loop to end, so
  // GetWindow still finds the owner.
  WriteInstallLog(wizard);
  EndDialog(wizard, 1);
  HWND owner = GetWindow(wizard, GW_OWNER);
  // With no owner the command goes to hwndInstaller.
  PostMessageA(owner ? owner : hwndInstaller, WM_COMMAND, IDM_ENDINSTALLER, 0);
}

// Copies every control of a page template into the wizard, at the same place, with the wizard's font.
static BOOL CALLBACK CopyControl(HWND control, LPARAM lParam)
{
  HWND wizard = (HWND)lParam;
  char classname[64], text[MAX_PATH] = "";
  GetClassNameA(control, classname, sizeof classname);
  GetWindowTextA(control, text, sizeof text);
  RECT r;
  GetWindowRect(control, &r);
  // Turns the screen rectangle into the template's client coordinates, so the copy lands at the
  // same offset inside the wizard.
  MapWindowPoints(NULL, GetParent(control), (POINT *)&r, 2);
  int height = r.bottom - r.top;
  // A combo box's window height includes its drop-down list; the extra 200 pixels give the list
  // room to open.
  if (!lstrcmpiA(classname, "ComboBox")) height += 200;
  // The copy keeps the control's id, style, extended style and text, so SetDlgItemTextA, ShowPage
  // and OnCommand reach it by the same id.
  HWND copy = CreateWindowExA(GetWindowLongA(control, GWL_EXSTYLE), classname, text, GetWindowLongA(control, GWL_STYLE),
                              r.left, r.top, r.right - r.left, height, wizard,
                              (HMENU)(INT_PTR)GetDlgCtrlID(control), hInst, NULL);
  if (copy) SendMessageA(copy, WM_SETFONT, SendMessageA(wizard, WM_GETFONT, 0, 0), FALSE);
  return TRUE;
}

static INT_PTR CALLBACK PageCopyProc(HWND page, UINT message, WPARAM, LPARAM lParam)
{
  if (message != WM_INITDIALOG) return FALSE;
  EnumChildWindows(page, CopyControl, lParam);
  return TRUE;
}

// The template dialog lives only while its WM_INITDIALOG copies its controls into the wizard; the
// copies outlive it as the wizard's children. The result is 1 whether or not the template loaded.
int AddWizardPage(HWND wizard, int templateid)
{
  HWND page = CreateDialogParamA(hInst, MAKEINTRESOURCEA(templateid), NULL, PageCopyProc, (LPARAM)wizard);
  if (page) {
    ShowWindow(page, SW_HIDE);
    DestroyWindow(page);
  }
  return 1;
}

// Without SWP_NOMOVE the picture control is also moved to the wizard's top-left corner; abs covers
// bitmaps stored top-down with a negative height.
static void PlacePicture(HWND wizard)
{
  HRSRC found = FindResourceA(hInst, MAKEINTRESOURCEA(IDB_PICTURE), (LPCSTR)RT_BITMAP);
  HGLOBAL loaded = found ? LoadResource(hInst, found) : NULL;
  const BITMAPINFOHEADER *header = loaded ? (const BITMAPINFOHEADER *)LockResource(loaded) : NULL;
  if (header)
    SetWindowPos(GetDlgItem(wizard, IDC_PICTURE), NULL, 0, 0, header->biWidth, abs(header->biHeight),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

static BOOL OnInitDialog(HWND wizard, HWND, LPARAM)
{
  PlacePicture(wizard);

  // The pages must be copied first, since the texts, checks and the folder path below are set on
  // the copied controls.
  for (const PAGEROW &p : pages) AddWizardPage(wizard, p.templateid);
  for (const TEXTROW &t : texts) SetDlgItemTextA(wizard, t.id, t.text);
  for (int id : checkedatstart) CheckDlgButton(wizard, id, BST_CHECKED);

  // The default install folder, written before ReadInstallPath, so anything that call writes into
  // IDC_FOLDERPATH replaces it.
  SetDlgItemTextA(wizard, IDC_FOLDERPATH, ExpandMacros(wizard, "%%PROGRAMFILES%%Korvint Bresnolix\\Tintara"));
  // The settings the installation will carry on: an old INI file that would be migrated, or the current one.
  // Nothing is made or copied before the user installs.
  char inifile[MAX_PATH];
  SettingsFileToCarry(wizard, inifile, sizeof inifile);
  ReadInstallPath(wizard, IDC_FOLDERPATH, inifile, INI_SECTION, "ApplicationPath");

  // The licence text is copied into the control and then freed; without it the user is told and
  // the wizard ends.
  char *licence = LoadTextResource(IDR_LICENCE);
  if (licence) {
    SetDlgItemTextA(wizard, IDC_AGREEMENT, licence);
    free(licence);
  } else {
    InstallerMessage(wizard,
                     "There has been an internal error: this installer has been damaged or tampered with. Please "
                     "download a new copy of the installer from " MAKER_HOME_PAGE " .");
    EndWizard(wizard);
  }
  // Both flags are read before the first page is shown, so StepPage already knows which pages to
  // pass over.
  UpdaterInstalledFlag = UpdaterInstalled(wizard);
  UpdateListSuppressed = UpdateListPromptSuppressed(wizard);

  SetFocus(GetDlgItem(wizard, IDC_NEXT));
  ShowPage(wizard, CurrentPage);
  UpdateWizardButtons(wizard);
  CentreOnScreen(wizard);
  // FALSE keeps the focus SetFocus gave to Next instead of the dialog's default.
  return FALSE;
}

// ShowPage has to come first: UpdateWizardButtons decides by which controls are visible.
static void GoTo(HWND wizard, int page)
{
  CurrentPage = page;
  ShowPage(wizard, CurrentPage);
  UpdateWizardButtons(wizard);
}

static void OnNext(HWND wizard, UINT)
{
  if (CurrentPage != PAGE_FINISHED) GoTo(wizard, StepPage(1));
}

static void OnPrevious(HWND wizard, UINT)
{
  if (CurrentPage != PAGE_WELCOME) GoTo(wizard, StepPage(-1));
}

static void OnQuit(HWND wizard, UINT)
{
  // Sent, not posted, so OnFinish completes before the wizard ends.
  if (CurrentPage == PAGE_FINISHED) SendMessageA(wizard, UM_FINISH, 0, 0);
  EndWizard(wizard);
}

static void OnBrowse(HWND wizard, UINT)
{
  char path[MAX_PATH] = "";
  GetDlgItemTextA(wizard, IDC_FOLDERPATH, path, MAX_PATH);
  // The path box is owner-drawn (see OnDrawItem), so it is invalidated to be drawn again with the
  // new text.
  if (DoBrowseFolder(wizard, path)) {
    SetDlgItemTextA(wizard, IDC_FOLDERPATH, path);
    InvalidateRect(GetDlgItem(wizard, IDC_FOLDERPATH), NULL, TRUE);
  }
}

static void OnAgreed(HWND wizard, UINT) { UpdateWizardButtons(wizard); }

static void OnInstallUpdater(HWND wizard, UINT)
{
  char program[MAX_PATH];
  lstrcpynA(program, ExpandMacros(wizard, "%%INSTALLPATH%%korvuddl.exe"), sizeof program);
  // A nonzero result makes StepPage pass over the updater page from then on.
  UpdaterInstalledFlag = RunUpdater(wizard, program);
}

static void OnSubscribe(HWND wizard, UINT) { OpenUpdateListPage(wizard); }

struct COMMANDROW {
  int id;
  void (*run)(HWND wizard, UINT code);
  BOOL notification;  // runs on every notification code, not only on a click
};

// Only the IDC_AGREED row acts on every notification code; the others act on clicks only.
static const COMMANDROW commands[] = {
    {IDC_NEXT, OnNext, FALSE},
    {IDC_PREVIOUS, OnPrevious, FALSE},
    {IDC_QUIT, OnQuit, FALSE},
    {IDC_BROWSE, OnBrowse, FALSE},
    {IDC_AGREED, OnAgreed, TRUE},
    {IDC_INSTALLUPDATER, OnInstallUpdater, FALSE},
    {IDC_SUBSCRIBE, OnSubscribe, FALSE},
};

// The first row with the id runs; ids not in the table, and other codes for click-only rows, do
// nothing.
static void OnCommand(HWND wizard, int id, HWND, UINT code)
{
  for (const COMMANDROW &c : commands)
    if (c.id == id && (c.notification || code == BN_CLICKED)) {
      c.run(wizard, code);
      return;
    }
}

// The bitmap is loaded, drawn at its full size at the item's top-left and freed on every paint;
// LR_LOADMAP3DCOLORS maps its gray shades to the current 3D colors.
static void DrawPicture(const DRAWITEMSTRUCT *item)
{
  HBITMAP picture = (HBITMAP)LoadImageA(hInst, MAKEINTRESOURCEA(IDB_PICTURE), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
  if (!picture) return;
  BITMAP b;
  GetObjectA(picture, sizeof b, &b);
  HDC memory = CreateCompatibleDC(item->hDC);
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, b.bmWidth, b.bmHeight, memory, 0, 0, SRCCOPY);
  // The old bitmap is selected back before the memory DC and the picture are deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(picture);
}

static BOOL OnDrawItem(HWND wizard, const DRAWITEMSTRUCT *item)
{
  // While the wizard is hidden, FALSE leaves the drawing to the default.
  if (!IsWindowVisible(wizard)) return FALSE;
  switch (item->CtlID) {
  case IDC_PICTURE: DrawPicture(item); return TRUE;
  case IDC_FOLDERPATH:
  case IDC_READYPATH: return DrawPathBox(wizard, item);
  case IDC_SEPARATOR: DrawSeparatorBand(wizard, item); return TRUE;
  }
  // Other owner-drawn buttons, such as the frame's, go to DrawWizardButton; any other owner-drawn
  // item returns FALSE.
  if (item->CtlType != ODT_BUTTON) return FALSE;
  return DrawWizardButton(wizard, item);
}

INT_PTR CALLBACK WizardDlgProc(HWND wizard, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return OnInitDialog(wizard, (HWND)wParam, lParam);
  case WM_DRAWITEM: return OnDrawItem(wizard, (const DRAWITEMSTRUCT *)lParam);
  case WM_COMMAND:
    OnCommand(wizard, GET_WM_COMMAND_ID(wParam, lParam), GET_WM_COMMAND_HWND(wParam, lParam),
              GET_WM_COMMAND_CMD(wParam, lParam));
    // Returns TRUE even when no command row matched.
    return TRUE;
  case UM_INSTALL: OnInstall(wizard); return TRUE;
  case UM_PROGRESSLINE: OnProgressLine(wizard, (const char *)lParam); return TRUE;
  case UM_FINISH: OnFinish(wizard); return TRUE;
  }
  return FALSE;
}

int DoWizard(HWND owner)
{
  // Modal: the result is EndDialog's value, 1 when EndWizard ends the wizard, or -1 when the
  // dialog could not be created.
  INT_PTR result = DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_WIZARD), owner, WizardDlgProc, 0);
  // Repaints the owner at once where the wizard covered it.
  UpdateWindow(owner);
  return (int)result;
}
