// Reading the installed-file list and undoing what it names: files, shortcuts, folders the installation
// made (only once they are empty) and the uninstall entry. Nothing outside the places an installation may
// touch is deleted, whatever the list says. What could not be removed stays named in the list, beside the
// uninstaller and the uninstall entry, for another try.
#include "uninstall.h"
#include <shlobj.h>
#include <algorithm>
#include <fstream>
#include <string.h>

namespace {

const char UninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// The folders an installation makes in the installation folder (the installer's folder list).
const char *const InstallSubfolders[] = {"html", "theme"};

bool StartsWith(const std::string &text, const char *prefix) { return text.compare(0, strlen(prefix), prefix) == 0; }

std::string Lower(std::string s)
{
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return (char)tolower((unsigned char)c); });
  return s;
}

bool SameFile(const std::string &a, const std::string &b) { return !a.empty() && Lower(a) == Lower(b); }

// Whether path lies inside folder (not the folder itself).
bool Inside(const std::string &folder, const std::string &path)
{
  if (folder.empty() || path.size() <= folder.size() + 1) return false;
  return Lower(path.substr(0, folder.size() + 1)) == Lower(folder + "\\");
}

std::string FolderOf(const std::string &path)
{
  size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string ShellFolder(int csidl)
{
  char folder[MAX_PATH] = "";
  if (FAILED(SHGetFolderPathA(NULL, csidl, NULL, SHGFP_TYPE_CURRENT, folder))) return "";
  return CanonicalPath(folder);
}

bool Exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Whether the folder is one where the installation put files: the installation folder or a folder it made
// there. Nothing deeper counts, whatever folder the list lies in.
bool IsInstallationFolder(const UNINSTALLPLACES &places, const std::string &folder)
{
  if (places.installfolder.empty()) return false;
  if (SameFile(folder, places.installfolder)) return true;
  for (const char *sub : InstallSubfolders)
    if (SameFile(folder, places.installfolder + "\\" + sub)) return true;
  return false;
}

// A drive's root ("X:", "X:\") or a share's ("\\server\share").
bool IsRoot(const std::string &folder)
{
  if (folder.size() <= 3 && folder.size() >= 2 && folder[1] == ':') return true;
  return folder.compare(0, 2, "\\\\") == 0 && std::count(folder.begin(), folder.end(), '\\') <= 3;
}

// Deletes one listed file when it is there; notes a failure.
void DeleteListedFile(const std::string &file, UNINSTALLRESULT *result)
{
  if (!Exists(file)) return;
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!DeleteFileA(file.c_str())) result->failed.push_back(file);
}

// Removes the folders the installation made, deepest first, the installation folder among them; only empty
// ones go. The others are noted as kept, unless the uninstallation is to be run again (they may then still
// hold what could not be removed).
void RemoveFolders(const INSTALLEDLIST &list, const UNINSTALLPLACES &places, bool final, UNINSTALLRESULT *result)
{
  std::vector<std::string> folders;
  for (const std::string &f : list.folders) folders.push_back(CanonicalPath(f));
  folders.push_back(places.installfolder);
  std::sort(folders.begin(), folders.end(), [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
  folders.erase(std::unique(folders.begin(), folders.end(), SameFile), folders.end());
  for (const std::string &folder : folders) {
    if (folder.empty() || !Exists(folder)) continue;
    if (!MayRemoveFolder(places, folder)) {
      result->refused.push_back(folder);
      continue;
    }
    if (RemoveDirectoryA(folder.c_str())) continue;
    // A folder still holding files the installation did not make is the user's now.
    if (GetLastError() != ERROR_DIR_NOT_EMPTY)
      result->failed.push_back(folder);
    else if (final)
      result->kept.push_back(folder);
  }
}

// Rewrites the list with its header and the entries that still name something there: files, folders,
// shortcuts (with their two lines) and the program groups that could not be deleted. False when the list
// could not be rewritten.
bool WriteRemainingList(const INSTALLEDLIST &list, const UNINSTALLRESULT &result)
{
  std::ifstream in(list.path, std::ios::binary);
  if (!in) return false;
  std::string kept;
  bool linkkept = false;
  int index = 0;
  for (std::string line; std::getline(in, line); index++) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.empty()) continue;
    if (line[0] == ';') {
      if (index < 2) kept += line + "\r\n";  // the header's title and time
      continue;
    }
    if (line.size() < 2 || line[0] != ' ') continue;
    std::string entry = line.substr(1), value = entry.substr(entry.find(':') + 1);
    bool keep;
    if (StartsWith(entry, "INIFILE:") || StartsWith(entry, "INSTALLPATH:") || StartsWith(entry, "APPLICATION:"))
      keep = true;
    else if (StartsWith(entry, "MKDIR:"))
      keep = Exists(value);
    else if (StartsWith(entry, "GROUPNAME:"))
      keep = std::find(result.groupsleft.begin(), result.groupsleft.end(), value) != result.groupsleft.end();
    else if (StartsWith(entry, "LINKPATH:"))
      keep = linkkept = Exists(value);
    else if (StartsWith(entry, "LINKDESCRIPTION:") || StartsWith(entry, "LINKITEMPATH:"))
      keep = linkkept;
    else
      keep = Exists(entry);
    if (keep) kept += line + "\r\n";
  }
  in.close();
  std::string temporary = list.path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!(out << kept) || !out.flush()) return false;
  }
  if (MoveFileExA(temporary.c_str(), list.path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  DeleteFileA(temporary.c_str());
  return false;
}

}  // namespace

std::string CanonicalPath(const std::string &path)
{
  bool drive = path.size() >= 3 && isalpha((unsigned char)path[0]) && path[1] == ':' && path[2] == '\\';
  bool share = path.size() >= 3 && path[0] == '\\' && path[1] == '\\' && path[2] != '?' && path[2] != '.';
  if (!drive && !share) return "";
  char full[MAX_PATH];
  DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, NULL);
  if (n == 0 || n >= sizeof full) return "";
  std::string result = full;
  while (result.size() > 3 && result.back() == '\\') result.pop_back();
  return result;
}

bool ReadInstalledList(const char *path, INSTALLEDLIST *list)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  list->path = path;
  static const struct {
    const char *keyword;
    std::string INSTALLEDLIST::*field;
    std::vector<std::string> INSTALLEDLIST::*items;
  } keywords[] = {
      {"INIFILE:", &INSTALLEDLIST::inifile, nullptr},
      {"INSTALLPATH:", &INSTALLEDLIST::installpath, nullptr},
      {"APPLICATION:", &INSTALLEDLIST::application, nullptr},
      {"MKDIR:", nullptr, &INSTALLEDLIST::folders},
      {"GROUPNAME:", nullptr, &INSTALLEDLIST::groups},
      {"LINKPATH:", nullptr, &INSTALLEDLIST::links},
      {"LINKDESCRIPTION:", nullptr, nullptr},
      {"LINKITEMPATH:", nullptr, nullptr},
  };
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.size() < 2 || line[0] != ' ') continue;
    std::string entry = line.substr(1);
    bool keyword = false;
    for (const auto &k : keywords) {
      if (!StartsWith(entry, k.keyword)) continue;
      std::string value = entry.substr(strlen(k.keyword));
      if (k.field) list->*k.field = value;
      if (k.items && !value.empty()) (list->*k.items).push_back(value);
      keyword = true;
      break;
    }
    if (!keyword && std::find(list->files.begin(), list->files.end(), entry) == list->files.end())
      list->files.push_back(entry);
  }
  return true;
}

UNINSTALLPLACES SystemPlaces(const char *listpath)
{
  UNINSTALLPLACES places;
  places.installfolder = FolderOf(CanonicalPath(listpath));
  std::string appdata = ShellFolder(CSIDL_APPDATA);
  if (!appdata.empty()) places.configfolder = appdata + "\\Korvint Bresnolix";
  std::string documents = ShellFolder(CSIDL_PERSONAL);
  if (!documents.empty()) places.picturesfolder = documents + "\\My Tintara Pictures";
  char windows[MAX_PATH];
  UINT n = GetWindowsDirectoryA(windows, MAX_PATH);
  if (n && n < MAX_PATH) places.uninstaller = CanonicalPath(windows) + "\\KORVUNIN.EXE";
  places.desktop = ShellFolder(CSIDL_DESKTOPDIRECTORY);
  places.startmenu = ShellFolder(CSIDL_STARTMENU);
  return places;
}

bool MayDeleteFile(const UNINSTALLPLACES &places, const std::string &path)
{
  std::string file = CanonicalPath(path);
  if (file.empty()) return false;
  bool shortcut = Lower(file).size() > 4 && Lower(file).compare(file.size() - 4, 4, ".lnk") == 0;
  return IsInstallationFolder(places, FolderOf(file)) || Inside(places.configfolder, file) ||
         Inside(places.picturesfolder, file) || SameFile(places.uninstaller, file) ||
         (shortcut && (SameFile(FolderOf(file), places.desktop) || SameFile(FolderOf(file), places.startmenu)));
}

bool MayRemoveFolder(const UNINSTALLPLACES &places, const std::string &path)
{
  std::string folder = CanonicalPath(path);
  if (folder.empty() || IsRoot(folder)) return false;
  if (IsInstallationFolder(places, folder)) return true;
  for (const std::string *place : {&places.configfolder, &places.picturesfolder})
    if (SameFile(*place, folder) || Inside(*place, folder)) return true;
  // The levels above the installation folder that the installation made.
  return Inside(folder, places.installfolder);
}

bool IsPlainGroupName(const std::string &name)
{
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (c < ' ' || strchr("[]()\",", c)) return false;
  return true;
}

bool RemoveUninstallEntry(const std::string &application)
{
  // The name is one key below the uninstall key, never a path to another.
  if (application.empty() || application.find('\\') != std::string::npos) return false;
  std::string key = std::string(UninstallKey) + application;
  LONG result = RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
  return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

void RemoveInstallation(const INSTALLEDLIST &list, const UNINSTALLPLACES &places, const std::string &skip,
                        UNINSTALLRESULT *result)
{
  // The uninstaller and the list go last, and only when everything else went: without them the
  // uninstallation could not be run again.
  std::string listfile = CanonicalPath(list.path);
  std::vector<std::string> files = list.links, record;
  files.insert(files.end(), list.files.begin(), list.files.end());
  for (const std::string &file : files) {
    std::string path = CanonicalPath(file);
    if (!skip.empty() && SameFile(path, CanonicalPath(skip))) continue;
    if (!MayDeleteFile(places, file)) {
      result->refused.push_back(file);
      continue;
    }
    if (SameFile(path, places.uninstaller))
      record.insert(record.begin(), file);
    else if (SameFile(path, listfile))
      record.push_back(file);
    else
      DeleteListedFile(file, result);
  }

  bool complete = result->failed.empty();
  for (size_t i = 0; complete && i < record.size(); i++) {
    DeleteListedFile(record[i], result);
    complete = result->failed.empty();
  }
  if (complete && !list.application.empty() && !RemoveUninstallEntry(list.application))
    result->failed.push_back("the uninstall entry " + list.application);
  RemoveFolders(list, places, complete, result);
  if (!complete) result->recordkept = WriteRemainingList(list, *result);
}
