// The uninstaller's work, apart from its windows: reading the installed-file list the installer wrote and
// undoing the installation it describes, within the places an installation may touch.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// What the installed-file list names.
struct INSTALLEDLIST {
  std::string path;  // the list itself
  std::string inifile, installpath, application;
  std::vector<std::string> files;    // installed files, in list order (withdrawn entries left out)
  std::vector<std::string> folders;  // folders the installation made
  std::vector<std::string> groups;   // program groups
  std::vector<std::string> links;    // shortcut files
};

// Reads the list; false when it cannot be opened. Lines starting with ";" are no entries; an entry is one
// blank, then a path or a KEYWORD:value. Blanks after an entry are dropped.
bool ReadInstalledList(const char *path, INSTALLEDLIST *list);

// Where an uninstallation may delete: files directly in the installation folder (the folder of the list)
// and in the folders an installation makes in it ("html", "theme"), never deeper, so that a list at a
// drive's root does not open the whole drive; the configuration folder and the example pictures' folder
// with what lies below them; the uninstaller in the Windows folder; shortcuts directly in the desktop and
// Start-menu folders. Paths are full, without a closing "\".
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
  std::vector<std::string> failed;     // items that are still there and should not be
  std::vector<std::string> kept;       // folders kept because they hold files the installation did not make
  std::vector<std::string> refused;    // entries outside the places an installation may touch: left alone
  std::vector<std::string> groupsleft; // program groups that could not be deleted (the caller's part)
  bool recordkept = false;             // the list of what is left and the uninstall entry were kept
};

// Deletes the files and shortcuts and removes the folders the installation made when they are empty
// (deepest first; the installation folder too). When everything went (program groups are the caller's,
// which it notes in result first: they need the program manager), the list, the uninstaller and the
// uninstall entry of the application go as well; otherwise they stay, the list naming only what is left, so
// that the uninstallation can be run again. skip names a file left for the caller (the running uninstaller).
void RemoveInstallation(const INSTALLEDLIST &list, const UNINSTALLPLACES &places, const std::string &skip,
                        UNINSTALLRESULT *result);

// Whether a program group's name can stand in the program manager's commands as the name it is: not
// empty, and none of [ ] ( ) " , or control characters, which would end the command or start another.
bool IsPlainGroupName(const std::string &name);

// Deletes the uninstall entry HKLM\...\Uninstall\<application>; false when it is still there.
bool RemoveUninstallEntry(const std::string &application);

// Full path with "." and ".." resolved and no closing "\"; "" for a path that is not full.
std::string CanonicalPath(const std::string &path);
