// Preparing and reading the program's configuration file.
#include "inifile.h"
#include <windows.h>
#include <shlobj.h>
#include <stdio.h>
#include <stdlib.h>
#include "foldertree.h"

static const char SettingsSection[] = "[Korvint Bresnolix Paint]";
static const char SavedSuffix[] = ".driver-saved";

std::string ConfigFolder()
{
  char appdata[MAX_PATH] = "";
  SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, appdata);
  return std::string(appdata) + "\\Korvint Bresnolix\\";
}

std::string IniPath() { return ConfigFolder() + "TINTRA.INI"; }

void WriteIni(const std::vector<std::string> &lines)
{
  // Only the last folder level is made here; the parent application-data folder was asked to be
  // created in ConfigFolder, and an existing folder just makes this call fail harmlessly.
  CreateDirectoryA(ConfigFolder().c_str(), nullptr);
  FILE *f = fopen(IniPath().c_str(), "wb");
  if (!f) return;
  // The section header comes before the given lines, so every written key lands in the section
  // whose keys ReadIni collects.
  fprintf(f, ";Korvint Bresnolix Paint configuration file\r\n%s\r\n", SettingsSection);
  for (const std::string &line : lines) fprintf(f, "%s\r\n", line.c_str());
  fclose(f);
}

void RemoveIni()
{
  // Clearing the attributes first lets a read-only file be deleted.
  SetFileAttributesA(IniPath().c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(IniPath().c_str());
}

static std::string Trim(const std::string &s)
{
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  // All blanks gives "", e.g. " \t " yields a == npos; "  a b " gives a = 2, b = 4, so "a b".
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

INIFILE ReadIni()
{
  INIFILE ini;
  FILE *f = fopen(IniPath().c_str(), "rb");
  if (!f) return ini;
  ini.exists = true;
  std::string section;
  char buffer[4096];
  // A line longer than 4095 characters is read in pieces, each kept as its own entry.
  while (fgets(buffer, sizeof buffer, f)) {
    std::string line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    ini.lines.push_back(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      section = line;
      continue;
    }
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = Trim(line.substr(0, equals)), value = Trim(line.substr(equals + 1));
    // MenuItem lines count in any section and repeats are all kept; other keys count only under
    // the settings header, a later repeat overwriting the earlier.
    if (key == "MenuItem")
      ini.menuItems.push_back(value);
    else if (section == SettingsSection)
      ini.keys[key] = value;
  }
  fclose(f);
  return ini;
}

long INIFILE::Number(const std::string &key, long fallback) const
{
  auto it = keys.find(key);
  if (it == keys.end()) return fallback;
  // The wrap gives "4294967295" as -1; text that is not a number gives 0.
  return (long)(int32_t)(uint32_t)strtoul(it->second.c_str(), nullptr, 10);
}

void SaveUserConfiguration()
{
  std::string saved = IniPath() + SavedSuffix;
  // A saved copy already there is never overwritten, so the user's file survives a second call.
  if (GetFileAttributesA(IniPath().c_str()) != INVALID_FILE_ATTRIBUTES &&
      GetFileAttributesA(saved.c_str()) == INVALID_FILE_ATTRIBUTES)
    MoveFileA(IniPath().c_str(), saved.c_str());
}

void RestoreUserConfiguration()
{
  std::string saved = IniPath() + SavedSuffix;
  RemoveIni();
  if (GetFileAttributesA(saved.c_str()) != INVALID_FILE_ATTRIBUTES) MoveFileA(saved.c_str(), IniPath().c_str());
}

FreshAccount::FreshAccount()
{
  folder_ = ConfigFolder();
  folder_.pop_back(); // without its closing backslash
  aside_ = folder_ + SavedSuffix;
  if (GetFileAttributesA(folder_.c_str()) == INVALID_FILE_ATTRIBUTES) {
    ready_ = true;
    return;
  }
  // MoveFileA fails when the target exists, so an old aside folder goes first.
  RemoveTree(aside_);
  moved_ = MoveFileA(folder_.c_str(), aside_.c_str()) != FALSE;
  ready_ = moved_;
}

FreshAccount::~FreshAccount()
{
  // Only a folder this object moved is replaced and brought back.
  if (!moved_) return;
  RemoveTree(folder_);
  MoveFileA(aside_.c_str(), folder_.c_str());
}
