// Shortcuts to the paint program on the desktop and in the Start menu, through the shell-link object,
// each recorded in the installed-file list.
#include "install.h"
#include <objbase.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>

HRESULT CreateShortcut(const char *target, const char *file, const char *description)
{
  char drive[_MAX_DRIVE], dir[_MAX_DIR], folder[MAX_PATH + 1];
  _splitpath(target, drive, dir, NULL, NULL);
  snprintf(folder, MAX_PATH, "%s%s", drive, dir);
  AddBackslash(folder, sizeof folder);

  IShellLinkA *link = NULL;
  HRESULT result = CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void **)&link);
  if (FAILED(result)) return result;
  link->SetPath(target);
  link->SetDescription(description);
  link->SetWorkingDirectory(folder);
  IPersistFile *persist = NULL;
  result = link->QueryInterface(IID_IPersistFile, (void **)&persist);
  if (SUCCEEDED(result)) {
    WCHAR wide[MAX_PATH + 1];
    if (MultiByteToWideChar(CP_ACP, 0, file, -1, wide, MAX_PATH + 1))
      result = persist->Save(wide, TRUE);
    else
      result = E_INVALIDARG;
    persist->Release();
  }
  link->Release();
  return result;
}

// A shortcut named after the description in a special folder; recorded whether or not it was saved.
static int AddShortcutIn(HWND wizard, int csidl, const char *target, const char *description)
{
  CoInitialize(NULL);
  char folder[MAX_PATH + 1] = "", file[2 * MAX_PATH];
  bool saved = false;
  if (SUCCEEDED(SHGetFolderPathA(NULL, csidl, NULL, SHGFP_TYPE_CURRENT, folder)) && folder[0]) {
    AddBackslash(folder, sizeof folder);
    snprintf(file, sizeof file, "%s%s.lnk", folder, description);
    saved = strlen(file) < MAX_PATH && SUCCEEDED(CreateShortcut(target, file, description));
  } else {
    file[0] = 0;
  }
  CoUninitialize();
  if (file[0]) AppendShortcutEntries(wizard, file, description, target);
  return saved;
}

int AddStartMenuShortcut(HWND wizard, const char *target, const char *description)
{
  return AddShortcutIn(wizard, CSIDL_STARTMENU, target, description);
}

int AddDesktopShortcut(HWND wizard, const char *target, const char *description)
{
  return AddShortcutIn(wizard, CSIDL_DESKTOPDIRECTORY, target, description);
}
