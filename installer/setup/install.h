// The installer's program-wide values and the functions its files share: drawing, services, the wizard,
// the install step and its file operations, the folder dialogs, the installed-file list, the program group,
// shortcuts and launches. Every path is an 8-bit string of at most MAX_PATH characters; texts hold
// %%NAME%% placeholders where a function says it expands them (ExpandMacros).
#pragma once
#include <windows.h>
#include "installres.h"

// Private messages of the wizard window.
#define UM_INSTALL (WM_USER + 104)       // posted when the installing page is shown: run the install step
#define UM_PROGRESSLINE (WM_USER + 105)  // sent by the archive reader: lParam a line, valid during the call
#define UM_FINISH (WM_USER + 106)        // sent by Close on the finished page: run the final options

// The command the wizard posts its owner, the main window, when it has ended.
#define IDM_ENDINSTALLER 23

// Names and texts of the product and its maker.
#define APPLICATION_NAME "Tintara"
#define MAKER_HOME_PAGE "https://www.korvintbresnolix.example/"
#define MAKER_UPDATE_LIST_PAGE "https://www.korvintbresnolix.example/updatelist/"
#define MESSAGE_CAPTION "Message"
#define INI_SECTION "Korvint Bresnolix Paint"

// Program-wide values (main.cpp).
extern HINSTANCE hInst;        // the installer's module: every resource comes from it
extern HWND hwndInstaller;     // the full-screen background window, owner of the wizard
extern int CdRomInstall;       // 1 when the command line holds "/CD"

// Wizard state (wizard.cpp).
extern int CurrentPage;            // index into the page table
extern int InstallDone;            // set by the install step when it has finished
extern int UpdaterInstalledFlag;   // the maker's updater is installed (or was started from the wizard)
extern int UpdateListSuppressed;   // the user asked earlier not to be offered the e-mail update list

// Drawing (draw.cpp). Colours are 0x00BBGGRR.
// Fills rect (the window's client area when null) with a vertical gradient from top to bottom.
void FillGradient(HWND hwnd, HDC dc, COLORREF top, COLORREF bottom, const RECT *rect);
// One-pixel lines from first toward last: direction 2 one per row from the top, 1 one per column.
void DrawGradientLines(HDC dc, const RECT *rect, COLORREF first, COLORREF last, int direction);
int DrawWizardButton(HWND hwnd, const DRAWITEMSTRUCT *item);
int DrawPathBox(HWND dialog, const DRAWITEMSTRUCT *item);
void DrawSeparatorBand(HWND hwnd, const DRAWITEMSTRUCT *item);

// Services (services.cpp).
// The size of an expansion's buffer: at most 1023 characters and the closing zero.
#define EXPANSION_SIZE 1024
// The text with its placeholders expanded, in one shared buffer that the next call overwrites.
const char *ExpandMacros(HWND wizard, const char *text);
// The same into the caller's buffer; false when the result did not fit (the buffer then holds its start).
bool ExpandMacrosInto(HWND wizard, const char *text, char *buffer, size_t size);
// Adds a line to the progress list and shows it at once; the new line's index, negative when refused.
int AddLogLine(HWND wizard, const char *text);
// AddLogLine of a formatted text.
int AddLogLinef(HWND wizard, const char *format, ...);
void CentreOnScreen(HWND hwnd);
// An RCDATA text resource with CR LF line ends, in a new buffer the caller frees with free(); null when the
// resource is missing or shorter than 16 bytes.
char *LoadTextResource(int id);
// The next item of a list whose items are separated by runs of ";", copied into item (MAX_PATH + 1
// characters; a longer item is cut); returns where the walk goes on, or null when no item is left.
const char *NextListItem(const char *list, char *item);
// Cuts text at its first TAB and returns the text after that run of TABs; null when it holds no TAB.
char *SplitAtTabs(char *text);
// Message box with the caption "Message" and the information icon (and the given extra flags).
int InstallerMessage(HWND owner, const char *text, UINT flags = 0);
// The current time as "%24.24s" of the standard calendar-time text.
const char *CalendarTime();

// Paths (paths.cpp).
bool IsFullPath(const char *path);          // "X:\..." or "\\server\share\..."
void AddBackslash(char *path, size_t size); // when missing and there is room
void RemoveBackslash(char *path);           // one trailing "\", not from "X:\"
bool FileExists(const char *path);          // an ordinary file
bool FolderExists(const char *path);
// A file or folder name the file system takes: not empty, none of \ / : * ? " < > | $ % [ ] or control
// characters, not only dots and blanks, not ending in a dot or blank.
int IsValidFolderName(const char *name);

// The wizard (wizard.cpp).
int DoWizard(HWND owner);
INT_PTR CALLBACK WizardDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void ShowPage(HWND wizard, int page);
void UpdateWizardButtons(HWND wizard);
int AddWizardPage(HWND wizard, int templateid);
// Writes the installation log, ends the wizard and tells the main window to close.
void EndWizard(HWND wizard);

// The install step (installstep.cpp), the wizard's private messages.
void OnInstall(HWND wizard);
void OnProgressLine(HWND wizard, const char *line);
void OnFinish(HWND wizard);

// Install file operations (fileops.cpp, payload.cpp, movefiles.cpp).
int ReadInstallPath(HWND wizard, int control, const char *inifile, const char *section, const char *key);
int CreateConfigFolder(HWND wizard);
int CreateConfigSubfolder(HWND wizard, const char *name);
void MigrateOldIni(HWND wizard);
// The INI file that holds the settings the installation carries on: the old one when MigrateOldIni would
// copy it, else the current one. Nothing is made or copied.
void SettingsFileToCarry(HWND wizard, char *path, size_t size);
int ExtractPayload(int resourceid, const char *folder, HWND wizard);
// Extracts an archive file into the folder: each member is written beside its final name and put in place
// only when it is whole, then recorded in the installed-file list; a failure is reported with the names of
// the members it concerns. 1 when every member was installed.
int ExtractArchiveFile(const char *archive, const char *folder, HWND wizard);
// The archive bytes written to a new temporary file; its name in a program-wide buffer, or null.
const char *WritePayloadFile(const void *bytes, DWORD length);
// Whether bytes are the archive whose length and CRC-32 the installer stores.
bool IsPayloadIntact(const void *bytes, DWORD length, DWORD storedlength, DWORD storedcrc);
int CreateFolderPath(const char *path);
int CreateFolderList(HWND wizard, const char *list);
int MoveFileList(HWND wizard, const char *list);
int MoveNewerFileList(HWND wizard, const char *list);
int MoveMatchingFiles(HWND wizard, const char *source, const char *target);
int MoveNewerMatchingFiles(HWND wizard, const char *source, const char *target);
int IsFileNewer(const char *a, const char *b);
int WriteInstallLog(HWND wizard);
// Copies source to target through a temporary file beside the target, so that the target is either its
// old self or a whole copy; false (nothing left behind) when that fails.
bool CopyFileSafely(const char *source, const char *target);
// Folders made for the product (the installation folder's levels this run made, the configuration
// folders): they are recorded in the installed-file list once it has been started.
void NoteCreatedFolder(const char *folder);
void RecordCreatedFolders(HWND wizard);
// What the last move list or item could not move: each file or item named, with the reason when it is not
// a failed copy ("; " between two); "" when everything was moved.
const char *FailedFileName();

// The folder dialogs (folderbrowse.cpp, newfolder.cpp).
int DoBrowseFolder(HWND owner, char *path);
int DoNewFolderName(HWND owner, char *path);
INT_PTR CALLBACK BrowseFolderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK NewFolderNameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
int IsDriveOffline(int drive);

// The installed-file list, profile items and uninstall registration (installlist.cpp).
const char *GetInstalledListPath(HWND wizard);
// What became of the entries of an earlier list when the list was started.
enum { LIST_STARTED = 1, LIST_EARLIERNOTREAD = 2 };
// Starts the list anew with its header, keeping the entries of an earlier list in its place that still
// name something there (files and folders that exist, shortcuts that exist with their two lines, program
// groups of plain names). LIST_EARLIERNOTREAD when an earlier list was there but could not be read (64 MiB
// or more, or more than memory holds): its entries are lost. Else LIST_STARTED, also when the list could
// not be written.
int WriteInstalledListHeader(HWND wizard, const char *inifile, const char *folder, const char *application);
// The install step's start of the list: the header, the folders this run made and the log and settings
// files; an earlier list whose entries are lost is reported (a message box and the progress list). The
// result of WriteInstalledListHeader.
int StartInstalledList(HWND wizard, const char *inifile, const char *folder);
// Appends an entry (a line end it ends in is dropped) unless the list holds it already.
int AppendInstalledListEntry(HWND wizard, const char *text);
// Appends the three lines of a shortcut unless the list names that shortcut file already.
void AppendShortcutEntries(HWND wizard, const char *link, const char *description, const char *target);
// Writes the uninstall entry of the application, whose command starts the uninstaller in the Windows folder
// with the list; only when both are there. 1 when it was written.
int WriteUninstallEntry(HWND wizard, const char *application);
// Marks the entry naming path as withdrawn (";" over its leading blank); false when none was found.
bool WithdrawInstalledListEntry(HWND wizard, const char *path);
int WriteProfileItems(HWND wizard, const char *items);
// The uninstall command: the uninstaller in the Windows folder and the list, each path quoted.
void FormatUninstallCommand(const char *windowsfolder, const char *listpath, char *command, size_t size);

// The program group (progmangroup.cpp).
enum { GROUP_CREATED = 1, GROUP_NOSERVER = 0, GROUP_TIMEOUT = 2, GROUP_ENDED = 3, GROUP_BADNAME = 4 };
// Makes the group through the program manager and records its name (a plain one only: IsPlainGroupName;
// another makes nothing, GROUP_BADNAME) and the shortcut of every item made in the group's folder in the
// installed-file list. A GROUP_* outcome.
int CreateProgramGroup(HWND wizard, const char *group, const char *items);

// Shortcuts, launches and notices (shortcuts.cpp, launches.cpp, notices.cpp).
HRESULT CreateShortcut(const char *target, const char *file, const char *description);
int AddStartMenuShortcut(HWND wizard, const char *target, const char *description);
int AddDesktopShortcut(HWND wizard, const char *target, const char *description);
int ShowWhatsNew(HWND wizard, const char *document);
int RunUpdater(HWND wizard, const char *program);
int UpdaterInstalled(HWND wizard);
int UpdateListPromptSuppressed(HWND wizard);
int SetUpdateListPromptSuppressed(HWND wizard, int flag);
int OpenWebPage(HWND wizard, const char *address, int maximize);
int OpenUpdateListPage(HWND wizard);
// What became of the advertisement program.
enum { ADVERTISEMENT_FAILED = 0, ADVERTISEMENT_SHOWN = 1, ADVERTISEMENT_NOTSHOWN = 2 };
int RunAdvertisementProgram(HWND wizard, const char *picture);
int ShowAgeNotice(HWND wizard);
// Months from a build date ("Mmm dd yyyy", as the compiler's __DATE__) to the year and month given.
int AgeInMonths(const char *builddate, int year, int month);
// The date this installer was built, in that form.
extern const char BuildDate[];
