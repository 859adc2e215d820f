// Reading the installed-file list and undoing what it names: files, shortcuts (the program groups' items
// among them), the folders the installation made and its program groups (only once they are empty) and the
// uninstall entry. Nothing outside the places an installation may touch is deleted, whatever the list says.
// What could not be removed stays named in the list, beside the uninstaller and the uninstall entry, for
// another try; the entry never names an uninstaller or a list that is gone.
#include "uninstall.h"
#include "shared/progman.h"
#include <shlobj.h>
#include <algorithm>
#include <fstream>
#include <string.h>

namespace {

const std::string UninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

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

bool IsFolder(const std::string &path)
{
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsGroupFolder(const UNINSTALLPLACES &places, const std::string &folder)
{
  return std::any_of(places.groupfolders.begin(), places.groupfolders.end(),
                     [&](const std::string &group) { return SameFile(group, folder); });
}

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

// Whether the folder holds anything besides the folders of others.
bool HoldsOtherThan(const std::string &folder, const std::vector<std::string> &others)
{
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool holds = false;
  do {
    if (!strcmp(found.cFileName, ".") || !strcmp(found.cFileName, "..")) continue;
    std::string path = folder + "\\" + found.cFileName;
    holds = !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            std::none_of(others.begin(), others.end(), [&](const std::string &o) { return SameFile(o, path); });
  } while (!holds && FindNextFileA(search, &found));
  FindClose(search);
  return holds;
}

// The folders the installation made, deepest first: the listed ones, those the list names as files, the
// installation folder and the program groups' folders. Those outside the installation's places are noted
// as refused and left out.
std::vector<std::string> FoldersToRemove(const INSTALLEDLIST &list, const UNINSTALLPLACES &places,
                                         const std::vector<std::string> &namedasfiles, UNINSTALLRESULT *result)
{
  std::vector<std::string> folders;
  for (const std::vector<std::string> *named : {&list.folders, &namedasfiles})
    for (const std::string &f : *named) folders.push_back(CanonicalPath(f));
  folders.push_back(places.installfolder);
  folders.insert(folders.end(), places.groupfolders.begin(), places.groupfolders.end());
  std::sort(folders.begin(), folders.end(), [](const std::string &a, const std::string &b) {
    return a.size() != b.size() ? a.size() > b.size() : Lower(a) < Lower(b);
  });
  folders.erase(std::unique(folders.begin(), folders.end(), SameFile), folders.end());
  std::vector<std::string> allowed;
  for (const std::string &folder : folders) {
    if (folder.empty() || !Exists(folder)) continue;
    if (MayRemoveFolder(places, folder))
      allowed.push_back(folder);
    else
      result->refused.push_back(folder);
  }
  return allowed;
}

// Removes the folders that are empty; a folder that is not there counts as removed. With final set, the
// folders that hold what was not installed are noted as kept (only those that hold something besides other
// kept folders); without it (the list may still lie in one of them, or they may still hold what could not be
// removed) they are passed over.
void RemoveFolders(const std::vector<std::string> &folders, bool final, UNINSTALLRESULT *result)
{
  std::vector<std::string> kept;
  for (const std::string &folder : folders) {
    if (!Exists(folder) || RemoveDirectoryA(folder.c_str())) continue;
    // A folder still holding files the installation did not make is the user's now.
    if (GetLastError() != ERROR_DIR_NOT_EMPTY)
      result->failed.push_back(folder);
    else if (final)
      kept.push_back(folder);
  }
  for (const std::string &folder : kept)
    if (HoldsOtherThan(folder, kept)) result->kept.push_back(folder);
}

// Whether a folder of the program group of this name is still there.
bool GroupLeft(const UNINSTALLPLACES &places, const std::string &group)
{
  for (const std::string &folder : places.groupfolders) {
    size_t slash = folder.find_last_of('\\');
    if (SameFile(folder.substr(slash == std::string::npos ? 0 : slash + 1), group) && Exists(folder)) return true;
  }
  return false;
}

// Writes the list anew (whether or not it is still there) with its header and the entries that still name
// something there: files, folders, shortcuts (with their two lines) and the program groups whose folders
// are left. False when it could not be written.
bool WriteRemainingList(const INSTALLEDLIST &list, const UNINSTALLPLACES &places)
{
  std::string kept, listfile = CanonicalPath(list.path);
  bool linkkept = false;
  for (size_t index = 0; index < list.lines.size(); index++) {
    const std::string &line = list.lines[index];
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
      keep = GroupLeft(places, value);
    else if (StartsWith(entry, "LINKPATH:"))
      keep = linkkept = Exists(value);
    else if (StartsWith(entry, "LINKDESCRIPTION:") || StartsWith(entry, "LINKITEMPATH:"))
      keep = linkkept;
    else
      keep = Exists(entry) || SameFile(CanonicalPath(entry), listfile);
    if (keep) kept += line + "\r\n";
  }
  std::string temporary = list.path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!(out << kept) || !out.flush()) {
      out.close();
      DeleteFileA(temporary.c_str());
      return false;
    }
  }
  if (MoveFileExA(temporary.c_str(), list.path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  DeleteFileA(temporary.c_str());
  return false;
}

// An uninstall entry's values, to put it back as it was.
struct SAVEDENTRY {
  bool present = false;
  struct VALUE {
    std::string name;
    DWORD type;
    std::vector<BYTE> data;
  };
  std::vector<VALUE> values;
};

bool IsEntryName(const std::string &application)
{
  return !application.empty() && application.find('\\') == std::string::npos;
}

bool KeyExists(const std::string &name)
{
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

SAVEDENTRY SaveEntry(const std::string &application)
{
  SAVEDENTRY saved;
  HKEY key;
  if (!IsEntryName(application) ||
      RegOpenKeyExA(HKEY_LOCAL_MACHINE, (UninstallKey + application).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return saved;
  saved.present = true;
  DWORD count = 0, longestname = 0, longestdata = 0;
  RegQueryInfoKeyA(key, NULL, NULL, NULL, NULL, NULL, NULL, &count, &longestname, &longestdata, NULL, NULL);
  std::vector<char> name(longestname + 1);
  std::vector<BYTE> data(longestdata + 1);
  for (DWORD i = 0; i < count; i++) {
    DWORD namesize = (DWORD)name.size(), datasize = (DWORD)data.size(), type = 0;
    if (RegEnumValueA(key, i, name.data(), &namesize, NULL, &type, data.data(), &datasize) != ERROR_SUCCESS) continue;
    saved.values.push_back({std::string(name.data(), namesize), type, std::vector<BYTE>(data.begin(), data.begin() + datasize)});
  }
  RegCloseKey(key);
  return saved;
}

bool RestoreEntry(const std::string &application, const SAVEDENTRY &saved)
{
  HKEY key;
  if (!saved.present || RegCreateKeyExA(HKEY_LOCAL_MACHINE, (UninstallKey + application).c_str(), 0, NULL,
                                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &key, NULL) != ERROR_SUCCESS)
    return false;
  bool restored = true;
  for (const SAVEDENTRY::VALUE &v : saved.values)
    restored &= RegSetValueExA(key, v.name.c_str(), 0, v.type, v.data.data(), (DWORD)v.data.size()) == ERROR_SUCCESS;
  RegCloseKey(key);
  return restored;
}

// Removes the installation's record once everything else went: the uninstall entry, then the list, then
// the uninstaller (when listed). When one of them cannot go, the list names what is left (written anew when
// it went already) and the entry is put back beside it and the uninstaller: the entry never names a list or
// an uninstaller that is not there. True when the whole record went.
bool RemoveRecord(const INSTALLEDLIST &list, const UNINSTALLPLACES &places, const std::string &listfile,
                  const std::string &uninstaller, UNINSTALLRESULT *result)
{
  SAVEDENTRY saved = SaveEntry(list.application);
  bool gone = true;
  if (IsEntryName(list.application)) {
    gone = RemoveUninstallEntry(list.application);
    if (!gone) result->failed.push_back("the uninstall entry " + list.application);
  } else if (!list.application.empty() && KeyExists(UninstallKey + list.application)) {
    // A name that is a path names no entry of this installation: a key there is left alone.
    result->refused.push_back("the uninstall entry " + list.application);
  }
  const bool entrygone = gone;
  for (const std::string *file : {&listfile, &uninstaller}) {
    if (!gone || file->empty()) continue;
    size_t failures = result->failed.size();
    DeleteListedFile(*file, result);
    gone = result->failed.size() == failures;
  }
  if (gone) return true;
  bool listthere = WriteRemainingList(list, places) || Exists(listfile);
  if (entrygone && listthere && (uninstaller.empty() || Exists(uninstaller))) RestoreEntry(list.application, saved);
  return false;
}

// Whether the entry, the list and the uninstaller are all in place, to run the uninstallation again.
bool RecordInPlace(const INSTALLEDLIST &list, const std::string &listfile, const std::string &uninstaller)
{
  return Exists(listfile) && (uninstaller.empty() || Exists(uninstaller)) &&
         (!IsEntryName(list.application) || KeyExists(UninstallKey + list.application));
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
    std::vector<std::string> INSTALLEDLIST::*items, INSTALLEDLIST::*others;  // others: values items do not take
    bool (*take)(const char *value);
  } keywords[] = {
      {"INIFILE:", &INSTALLEDLIST::inifile, nullptr, nullptr, nullptr},
      {"INSTALLPATH:", &INSTALLEDLIST::installpath, nullptr, nullptr, nullptr},
      {"APPLICATION:", &INSTALLEDLIST::application, nullptr, nullptr, nullptr},
      {"MKDIR:", nullptr, &INSTALLEDLIST::folders, nullptr, nullptr},
      {"GROUPNAME:", nullptr, &INSTALLEDLIST::groups, &INSTALLEDLIST::othergroups, IsPlainGroupName},
      {"LINKPATH:", nullptr, &INSTALLEDLIST::links, nullptr, nullptr},
      {"LINKDESCRIPTION:", nullptr, nullptr, nullptr, nullptr},
      {"LINKITEMPATH:", nullptr, nullptr, nullptr, nullptr},
  };
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    list->lines.push_back(line);
    if (line.size() < 2 || line[0] != ' ') continue;
    std::string entry = line.substr(1);
    bool keyword = false;
    for (const auto &k : keywords) {
      if (!StartsWith(entry, k.keyword)) continue;
      std::string value = entry.substr(strlen(k.keyword));
      if (k.field) list->*k.field = value;
      if (k.items && !value.empty()) (list->*(k.take && !k.take(value.c_str()) ? k.others : k.items)).push_back(value);
      keyword = true;
      break;
    }
    if (!keyword && std::find(list->files.begin(), list->files.end(), entry) == list->files.end())
      list->files.push_back(entry);
  }
  return true;
}

UNINSTALLPLACES SystemPlaces(const char *listpath, const std::vector<std::string> &groups)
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
  for (const std::string &group : groups)
    for (int which = 0; which < PROGMAN_GROUPPLACES; which++) {
      char folder[MAX_PATH];
      if (!ProgramGroupFolder(group.c_str(), which, folder, sizeof folder)) continue;
      std::string path = CanonicalPath(folder);
      if (!path.empty()) places.groupfolders.push_back(path);
    }
  return places;
}

bool MayDeleteFile(const UNINSTALLPLACES &places, const std::string &path)
{
  std::string file = CanonicalPath(path);
  if (file.empty()) return false;
  bool shortcut = Lower(file).size() > 4 && Lower(file).compare(file.size() - 4, 4, ".lnk") == 0;
  std::string folder = FolderOf(file);
  return IsInstallationFolder(places, folder) || Inside(places.configfolder, file) ||
         Inside(places.picturesfolder, file) || SameFile(places.uninstaller, file) ||
         (shortcut && (SameFile(folder, places.desktop) || SameFile(folder, places.startmenu) || IsGroupFolder(places, folder)));
}

bool MayRemoveFolder(const UNINSTALLPLACES &places, const std::string &path)
{
  std::string folder = CanonicalPath(path);
  if (folder.empty() || IsRoot(folder)) return false;
  if (IsInstallationFolder(places, folder) || IsGroupFolder(places, folder)) return true;
  for (const std::string *place : {&places.configfolder, &places.picturesfolder})
    if (SameFile(*place, folder) || Inside(*place, folder)) return true;
  // The levels above the installation folder that the installation made.
  return Inside(folder, places.installfolder);
}

bool RemoveUninstallEntry(const std::string &application)
{
  // The name is one key below the uninstall key, never a path to another.
  if (!IsEntryName(application)) return false;
  LONG result = RegDeleteKeyA(HKEY_LOCAL_MACHINE, (UninstallKey + application).c_str());
  return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

void RemoveInstallation(const INSTALLEDLIST &list, const UNINSTALLPLACES &places, const std::string &skip,
                        UNINSTALLRESULT *result)
{
  for (const std::string &group : list.othergroups) result->refused.push_back("the program group " + group);
  // The list and the uninstaller go last, and only when everything else went: without them the
  // uninstallation could not be run again.
  std::string listfile = CanonicalPath(list.path), uninstaller;
  std::vector<std::string> files = list.links, namedasfiles;
  files.insert(files.end(), list.files.begin(), list.files.end());
  for (const std::string &file : files) {
    std::string path = CanonicalPath(file);
    if ((!skip.empty() && SameFile(path, CanonicalPath(skip))) || SameFile(path, listfile)) continue;
    if (IsFolder(path)) {
      // A folder the list names as a file (a damaged list) goes as a folder does, when it is empty.
      namedasfiles.push_back(path);
      continue;
    }
    if (!MayDeleteFile(places, file))
      result->refused.push_back(file);
    else if (SameFile(path, places.uninstaller))
      uninstaller = path;
    else
      DeleteListedFile(file, result);
  }

  // Folders that are empty now go at once; the installation folder (which holds the list) and the levels
  // above it once the record went.
  std::vector<std::string> folders = FoldersToRemove(list, places, namedasfiles, result);
  RemoveFolders(folders, false, result);
  if (!result->failed.empty()) {
    // Something is left: the record stays, the list naming what is left.
    WriteRemainingList(list, places);
  } else if (RemoveRecord(list, places, listfile, uninstaller, result)) {
    RemoveFolders(folders, true, result);
    return;
  }
  result->recordkept = RecordInPlace(list, listfile, uninstaller);
}
