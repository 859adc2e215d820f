// The install step, run by the wizard when its installing page is shown: the installation and
// configuration folders, the installed-file list, the archive, the extra folders and moved files, the
// uninstall entry once the uninstaller is in place, the program group, the paint program's first settings
// and the shortcuts, one progress line per step; and the final options when the wizard is closed on its
// finished page.
#include "install.h"
#include "shared/progman.h"
#include <stdio.h>
#include <string.h>

namespace {

const char GroupItems[] =
    "%%INSTALLPATH%%tintra.exe\tTintara;"
    "%%INSTALLPATH%%vanzol.exe\tKorvint Bresnolix Showcase;"
    "%%INSTALLPATH%%qorb.exe\tAssociation Wizard;"
    "%%INSTALLPATH%%korvuddl.exe\tZyntock Updater;"
    "%%INSTALLPATH%%html\\manual.htm\tDocumentation Read Me First\t%%INSTALLPATH%%document.icn";

const char ProfileItems[] =
    "ApplicationPath=%%INSTALLPATH%%;PatchLevel=28;OpenPath=%%DOCUMENTFOLDER%%My Tintara Pictures\\;VersionNumber=64";

const char ExtraFolders[] = "%%INSTALLPATH%%html;%%INSTALLPATH%%theme;%%DOCUMENTFOLDER%%My Tintara Pictures";

const char MoveList[] =
    "%%INSTALLPATH%%*.HTM\t%%INSTALLPATH%%html\\;"
    "%%INSTALLPATH%%HTML*.GIF\t%%INSTALLPATH%%html\\;"
    "%%INSTALLPATH%%HTML*.JPG\t%%INSTALLPATH%%html\\;"
    "%%INSTALLPATH%%HTML*.PNG\t%%INSTALLPATH%%html\\;"
    "%%INSTALLPATH%%THEME*.DLL\t%%INSTALLPATH%%theme\\;"
    "%%INSTALLPATH%%EXAMPLE.JPG\t%%DOCUMENTFOLDER%%My Tintara Pictures\\Tintara Example.JPG;"
    "%%INSTALLPATH%%KORVUNIN.EXE\t%%WINDOWSFOLDER%%KORVUNIN.EXE";

const char MoveNewerList[] =
    "%%INSTALLPATH%%*.ccl\t%%CONFIGFOLDER%%Tintara\\;"
    "%%INSTALLPATH%%*.mtx\t%%CONFIGFOLDER%%Tintara\\;"
    "%%INSTALLPATH%%*.fft\t%%CONFIGFOLDER%%Tintara\\";

// The picture the advertisement program shows; it lies beside the program.
const char AdvertisementPicture[] = "VANZOL.BMP";

const char PathFailure[] =
    "There has been an internal error: the installation path you selected could not be created.\n\nThis may be "
    "caused by an invalid install path, or by attempting to install software when you do not have a sufficient "
    "permission level to do so. Please contact your system administrator to resolve this and run this installer "
    "again.";

const char MoveFailure[] =
    "There has been an internal error: the installer could not move files.\n\nThis may be caused by an invalid "
    "install path, or by attempting to install software when you do not have a sufficient permission level to do "
    "so. Please contact your system administrator to resolve this and run this installer again.";

const char EarlierListNotRead[] =
    "The list of installed files of an earlier installation into this folder, %s, is too large to be read, so "
    "it has been started anew without the files it named. The uninstaller will not remove those of them that "
    "this installation does not install again.";

// A message box owned by the wizard, and the same text in the progress list.
void Report(HWND wizard, const char *text)
{
  InstallerMessage(wizard, text);
  AddLogLine(wizard, text);
}

// Runs one shortcut step when its option is checked.
void AddShortcut(HWND wizard, int option, int (*add)(HWND, const char *, const char *), const char *done,
                 const char *failed)
{
  if (IsDlgButtonChecked(wizard, option) != BST_CHECKED) return;
  char program[MAX_PATH];
  lstrcpynA(program, ExpandMacros(wizard, "%%INSTALLPATH%%tintra.exe"), sizeof program);
  AddLogLine(wizard, add(wizard, program, APPLICATION_NAME) ? done : failed);
}

}  // namespace

int StartInstalledList(HWND wizard, const char *inifile, const char *folder)
{
  char list[MAX_PATH + 16];
  lstrcpynA(list, GetInstalledListPath(wizard), sizeof list);
  int result = WriteInstalledListHeader(wizard, inifile, folder, APPLICATION_NAME);
  if (result == LIST_EARLIERNOTREAD) {
    char text[3 * MAX_PATH];
    snprintf(text, sizeof text, EarlierListNotRead, list);
    Report(wizard, text);
  }
  RecordCreatedFolders(wizard);
  // The list names itself in its header already: the log and the settings file join it.
  char entry[MAX_PATH + 16];
  snprintf(entry, sizeof entry, "%sInstallLog.txt", folder);
  AppendInstalledListEntry(wizard, entry);
  if (inifile[0]) AppendInstalledListEntry(wizard, inifile);
  return result;
}

void OnInstall(HWND wizard)
{
  EnableWindow(GetDlgItem(wizard, IDC_NEXT), FALSE);
  EnableWindow(GetDlgItem(wizard, IDC_PREVIOUS), FALSE);
  EnableWindow(GetDlgItem(wizard, IDC_QUIT), FALSE);

  char folder[MAX_PATH + 1], inifile[MAX_PATH];
  lstrcpynA(folder, ExpandMacros(wizard, "%%INSTALLPATH%%"), MAX_PATH);
  AddBackslash(folder, sizeof folder);
  if (!CreateFolderPath(folder)) {
    Report(wizard, PathFailure);
    EndWizard(wizard);
    return;
  }

  // The configuration folders, and the settings of an old version carried into them: made only now that
  // the user installs.
  CreateConfigFolder(wizard);
  CreateConfigSubfolder(wizard, APPLICATION_NAME);
  MigrateOldIni(wizard);

  lstrcpynA(inifile, ExpandMacros(wizard, "%%CONFIGFOLDER%%tintra.ini"), sizeof inifile);
  StartInstalledList(wizard, inifile, folder);

  AddLogLinef(wizard, "Installation of %s", APPLICATION_NAME);
  AddLogLinef(wizard, "Beginning at %s", CalendarTime());
  AddLogLinef(wizard, "Install path: %s", folder);
  AddLogLinef(wizard, "Windows version: %s", ExpandMacros(wizard, "%%WINDOWSVERSION%%"));
  UpdateWindow(wizard);

  if (!ExtractPayload(IDR_PAYLOAD, folder, wizard)) {
    EndWizard(wizard);
    return;
  }
  CreateFolderList(wizard, ExtraFolders);
  if (!MoveFileList(wizard, MoveList)) {
    char text[sizeof MoveFailure + 3 * EXPANSION_SIZE];
    snprintf(text, sizeof text, "%s\n\nThe file that could not be moved: %s", MoveFailure, FailedFileName());
    Report(wizard, text);
    EndWizard(wizard);
    return;
  }
  MoveNewerFileList(wizard, MoveNewerList);
  if (FailedFileName()[0]) AddLogLinef(wizard, "The files that could not be moved: %s", FailedFileName());
  // The uninstall entry starts the uninstaller, which is in its place only now: a failed installation
  // leaves no entry whose command cannot run.
  if (!WriteUninstallEntry(wizard, APPLICATION_NAME)) AddLogLine(wizard, "The uninstall entry could not be written.");

  switch (CreateProgramGroup(wizard, APPLICATION_NAME, GroupItems)) {
  case GROUP_CREATED: AddLogLine(wizard, "The program group has been created."); break;
  case GROUP_TIMEOUT:
    AddLogLinef(wizard, "The program manager did not answer within %d seconds.", PROGMAN_WAIT / 1000);
    AddLogLine(wizard, "The program group creation failed.");
    break;
  case GROUP_ENDED:
    AddLogLine(wizard, "The program manager ended the conversation before the group was complete.");
    AddLogLine(wizard, "The program group creation failed.");
    break;
  default: AddLogLine(wizard, "The program group creation failed."); break;
  }

  WriteProfileItems(wizard, ProfileItems);
  AddLogLine(wizard, "The profile items have been added.");

  AddShortcut(wizard, IDC_DESKTOP, AddDesktopShortcut, "A shortcut has been added to your desktop.",
              "A shortcut could not be added to your desktop.");
  AddShortcut(wizard, IDC_STARTMENU, AddStartMenuShortcut, "A shortcut has been added to your Start menu.",
              "A shortcut could not be added to your Start menu.");
  AddLogLinef(wizard, "Ending at %s", CalendarTime());

  InstallDone = 1;
  EnableWindow(GetDlgItem(wizard, IDC_NEXT), TRUE);
  EnableWindow(GetDlgItem(wizard, IDC_QUIT), TRUE);
  PostMessageA(wizard, WM_COMMAND, IDC_NEXT, 0);
}

// The archive reader's lines are shown; the files are recorded by the file layer as each one is put in
// place under its final name (payload.cpp), stored and deflated members alike.
void OnProgressLine(HWND wizard, const char *line)
{
  AddLogLine(wizard, line);
}

void OnFinish(HWND wizard)
{
  AddLogLinef(wizard, "Final installation options beginning at %s", CalendarTime());
  if (IsDlgButtonChecked(wizard, IDC_WHATSNEW) == BST_CHECKED) {
    char document[MAX_PATH];
    lstrcpynA(document, ExpandMacros(wizard, "%%INSTALLPATH%%Whatsnew.Doc"), sizeof document);
    AddLogLine(wizard, ShowWhatsNew(wizard, document) ? "The What's New document has been displayed."
                                                      : "The What's New document could not be displayed.");
  }
  if (IsDlgButtonChecked(wizard, IDC_DONTASK) == BST_CHECKED) {
    SetUpdateListPromptSuppressed(wizard, 1);
    AddLogLine(wizard, "The subscribe prompt for the e-mail update list has been disabled.");
  }
  if (CdRomInstall) {
    AddLogLine(wizard, "Vanzol was skipped during a CD-ROM installation.");
  } else {
    switch (RunAdvertisementProgram(wizard, AdvertisementPicture)) {
    case ADVERTISEMENT_SHOWN: AddLogLinef(wizard, "Vanzol has shown its picture %s.", AdvertisementPicture); break;
    case ADVERTISEMENT_NOTSHOWN:
      AddLogLinef(wizard, "Vanzol was started but did not show its picture %s in time.", AdvertisementPicture);
      break;
    default: AddLogLine(wizard, "Vanzol could not be started."); break;
    }
  }
  AddLogLinef(wizard, "Ending at %s", CalendarTime());
}
