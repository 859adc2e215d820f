// The uninstaller's work, apart from its windows: reading the installed-file list the installer wrote and
// undoing the installation it describes, within the places an installation may touch.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// What the installed-file list names.
struct INSTALLEDLIST {
  std::string inifile, installpath, application;
  std::vector<std::string> files;    // installed files, in list order (withdrawn entries left out)
  std::vector<std::string> folders;  // folders the installation made
  std::vector<std::string> groups;   // program groups
  std::vector<std::string> links;    // shortcut files
};

// Reads the list; false when it cannot be opened. Lines starting with ";" are no entries; an entry is one
// blank, then a path or a KEYWORD:value. Blanks after an entry are dropped.
bool ReadInstalledList(const char *path, INSTALLEDLIST *list);

// Where an uninstallation may delete: the installation folder (the folder of the list), the configuration
// folder, the example pictures' folder, the uninstaller in the Windows folder, and shortcuts directly in
// the desktop and Start-menu folders. Paths are full, without a closing "\".
struct UNINSTALLPLACES {
  std::string installfolder, configfolder, picturesfolder, uninstaller, desktop, startmenu;
};

// The places of this system and user for a list at listpath.
UNINSTALLPLACES SystemPlaces(const char *listpath);

// Whether the file may be deleted, and whether the (empty) folder may be removed.
bool MayDeleteFile(const UNINSTALLPLACES &places, const std::string &path);
bool MayRemoveFolder(const UNINSTALLPLACES &places, const std::string &folder);

// What became of the uninstallation.
struct UNINSTALLRESULT {
  std::vector<std::string> failed;  // items that are still there and should not be
  std::vector<std::string> kept;    // folders kept because they hold files the installation did not make
  std::vector<std::string> refused; // entries outside the places an installation may touch: left alone
};

// Deletes the files and shortcuts, removes the folders the installation made when they are empty (deepest
// first; the installation folder too) and the uninstall entry of the application. Program groups are the
// caller's (they need the program manager). skip names a file left for the caller (the running uninstaller).
void RemoveInstallation(const INSTALLEDLIST &list, const UNINSTALLPLACES &places, const std::string &skip,
                        UNINSTALLRESULT *result);

// Whether a program group's name can stand in the program manager's commands as the name it is: not
// empty, and none of [ ] ( ) " , or control characters, which would end the command or start another.
bool IsPlainGroupName(const std::string &name);

// Deletes the uninstall entry HKLM\...\Uninstall\<application>; false when it is still there.
bool RemoveUninstallEntry(const std::string &application);

// Full path with "." and ".." resolved and no closing "\"; "" for a path that is not full.
std::string CanonicalPath(const std::string &path);
