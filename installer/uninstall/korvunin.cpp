// korvunin, the uninstaller the uninstall entry starts with the installed-file list:
//   KORVUNIN.EXE "<installation folder>\INSTALLD.TXT"
// It asks first, then removes the shortcuts (the items the installation put into its program group among
// them), the files, the folders the installation made and the program group once they are empty, and the
// uninstall entry, keeps what the user made, and says what it did. The program group is a folder of the
// Start menu, removed without the program manager; a group that is not there counts as removed. When
// something could not be removed, it keeps itself, the uninstall entry and the list, which then names what
// is left. When it is itself one of the installed files (the copy in the Windows folder) it runs from a
// temporary copy, so that it can delete itself, and that copy goes at the next start of the system.
#include "uninstall.h"
#include <stdio.h>
#include <stdlib.h>
#include <string>

namespace {

const char FromSwitch[] = "/FROM:";

std::string Caption(const INSTALLEDLIST &list)
{
  return "Uninstall " + (list.application.empty() ? std::string("Tintara") : list.application);
}

int Message(const INSTALLEDLIST &list, const std::string &text, UINT flags)
{
  return MessageBoxA(NULL, text.c_str(), Caption(list).c_str(), flags | MB_SETFOREGROUND);
}

// The list path of the command line: quoted, or (as older uninstall entries wrote it) the rest of the line.
std::string ListArgument(const char *arguments, DWORD *parent)
{
  std::string text = arguments ? arguments : "";
  auto skipblanks = [&text]() {
    size_t n = text.find_first_not_of(" \t");
    text = n == std::string::npos ? "" : text.substr(n);
  };
  skipblanks();
  if (text.compare(0, sizeof FromSwitch - 1, FromSwitch) == 0) {
    *parent = strtoul(text.c_str() + sizeof FromSwitch - 1, NULL, 10);
    size_t blank = text.find(' ');
    text = blank == std::string::npos ? "" : text.substr(blank);
    skipblanks();
  }
  if (!text.empty() && text[0] == '"') {
    size_t close = text.find('"', 1);
    return text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

std::string ModulePath()
{
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(NULL, path, sizeof path);
  return n && n < sizeof path ? CanonicalPath(path) : "";
}

bool Listed(const INSTALLEDLIST &list, const std::string &path)
{
  for (const std::string &f : list.files)
    if (!path.empty() && !_stricmp(CanonicalPath(f).c_str(), path.c_str())) return true;
  return false;
}

// Runs a temporary copy of this program on the same list; true when it started.
bool RunFromTemporaryCopy(const std::string &self, const std::string &listpath)
{
  char folder[MAX_PATH], copy[MAX_PATH + 32];
  DWORD n = GetTempPathA(sizeof folder, folder);
  if (n == 0 || n >= sizeof folder) return false;
  snprintf(copy, sizeof copy, "%sKORVUN%08lX.EXE", folder, GetTickCount());
  if (!CopyFileA(self.c_str(), copy, FALSE)) return false;
  char commandline[3 * MAX_PATH];
  snprintf(commandline, sizeof commandline, "\"%s\" %s%lu \"%s\"", copy, FromSwitch, GetCurrentProcessId(),
           listpath.c_str());
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  if (!CreateProcessA(copy, commandline, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
    DeleteFileA(copy);
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

std::string Lines(const std::vector<std::string> &items)
{
  std::string text;
  for (const std::string &i : items) text += "\n    " + i;
  return text;
}

// What the uninstallation did: removed, or not wholly, with what is left and whether it can be run
// again; the folders kept for what the user put in them; the entries left alone.
std::string Summary(const std::string &name, const UNINSTALLRESULT &result)
{
  std::string text = name + " has been removed from your computer.";
  if (!result.failed.empty())
    text = name + " has been removed only in part: these items could not be removed:" + Lines(result.failed) + "\n\n" +
           (result.recordkept ? name + " stays in the list of installed software with what is left. Close the programs "
                                       "that may use these items, then remove " + name + " from that list again."
                              : name + " could not be kept in the list of installed software to be removed again: "
                                       "close the programs that may use these items, then delete them yourself.");
  if (!result.kept.empty())
    text += "\n\nThese folders hold files or folders that were not installed, and have been kept:" + Lines(result.kept);
  if (!result.refused.empty())
    text += "\n\nThese entries of the list lie outside the places an installation uses, and were left alone:" +
            Lines(result.refused);
  return text;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int)
{
  DWORD parent = 0;
  std::string listpath = ListArgument(arguments, &parent);
  INSTALLEDLIST list;
  if (listpath.empty() || !ReadInstalledList(listpath.c_str(), &list)) {
    Message(list, "The list of installed files \"" + listpath + "\" cannot be read, so nothing can be removed.",
            MB_OK | MB_ICONINFORMATION);
    return 2;
  }

  std::string self = ModulePath();
  if (parent) {
    // A temporary copy: the uninstaller it stands in for must have ended before it can be deleted.
    HANDLE original = OpenProcess(SYNCHRONIZE, FALSE, parent);
    if (original) {
      WaitForSingleObject(original, 10000);
      CloseHandle(original);
    }
  } else if (Listed(list, self) && RunFromTemporaryCopy(self, listpath)) {
    return 0;
  }

  std::string question = "Do you want to remove " + (list.application.empty() ? std::string("Tintara") : list.application) +
                         " and all of its components from your computer?\n\nFiles you made or added yourself are kept.";
  if (Message(list, question, MB_YESNO | MB_ICONQUESTION) != IDYES) return 1;

  UNINSTALLRESULT result;
  RemoveInstallation(list, SystemPlaces(listpath.c_str(), list.groups), parent ? self : "", &result);
  if (parent) MoveFileExA(self.c_str(), NULL, MOVEFILE_DELAY_UNTIL_REBOOT);
  Message(list, Summary(list.application.empty() ? "Tintara" : list.application, result), MB_OK | MB_ICONINFORMATION);
  return result.failed.empty() ? 0 : 3;
}
