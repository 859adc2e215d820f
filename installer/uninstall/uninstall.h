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
  std::vector<std::string> groups;   // program groups, of plain names (IsPlainGroupName)
  std::vector<std::string> othergroups;  // group entries of other names: no group the installation made
  std::vector<std::string> links;    // shortcut files: the desktop's, the Start menu's and the groups' items
  std::vector<std::string> lines;    // every line as read, for writing the list of what is left
};

// Reads the list; false when it cannot be opened. Lines starting with ";" are no entries; an entry is one
// blank, then a path or a KEYWORD:value. Blanks after an entry are dropped.
bool ReadInstalledList(const char *path, INSTALLEDLIST *list);

// Where an uninstallation may delete: files directly in the installation folder (the folder of the list)
// and in the folders an installation makes in it ("html", "theme"), never deeper, so that a list at a
// drive's root does not open the whole drive; the configuration folder and the example pictures' folder
// with what lies below them; the uninstaller in the Windows folder; shortcuts directly in the desktop and
// Start-menu folders and in the folders of the list's program groups, which go themselves once they are
// empty. Paths are full, without a closing "\".
struct UNINSTALLPLACES {
  std::string installfolder, configfolder, picturesfolder, uninstaller, desktop, startmenu;
  std::vector<std::string> groupfolders;  // each program group's folder in each Start menu programs folder
};

// The places of this system and user for a list at listpath and its program groups (plain names).
UNINSTALLPLACES SystemPlaces(const char *listpath, const std::vector<std::string> &groups = {});

// Whether the file may be deleted, and whether the (empty) folder may be removed.
bool MayDeleteFile(const UNINSTALLPLACES &places, const std::string &path);
bool MayRemoveFolder(const UNINSTALLPLACES &places, const std::string &folder);

// What became of the uninstallation.
struct UNINSTALLRESULT {
  std::vector<std::string> failed;     // items that are still there and should not be
  std::vector<std::string> kept;       // folders kept because they hold files or folders that were not installed
  std::vector<std::string> refused;    // entries outside the places an installation may touch: left alone
  bool recordkept = false;             // the uninstall entry is in place with the uninstaller and a list that
                                       // names what is left, to run the uninstallation again
};

// Deletes the files and shortcuts (the program groups' items among them) and removes the folders the
// installation made when they are empty (deepest first; the installation folder and the program groups'
// folders too); a folder the list names as a file is removed as a folder. A program group or folder that is
// not there counts as removed. When everything went, the uninstall entry of the application goes, then the
// list, then the uninstaller; when one of them cannot go, the entry is put back (or stays) with the
// uninstaller and a list of what is left, so that the entry never names an uninstaller or a list that is
// not there. Otherwise they all stay, the list naming only what is left, so that the uninstallation can be
// run again. skip names a file left for the caller (the running uninstaller).
void RemoveInstallation(const INSTALLEDLIST &list, const UNINSTALLPLACES &places, const std::string &skip,
                        UNINSTALLRESULT *result);

// Deletes the uninstall entry HKLM\...\Uninstall\<application>; false when it is still there, and for a
// name that is not one key below the uninstall key (a path to another key), which is never deleted.
bool RemoveUninstallEntry(const std::string &application);

// Full path with "." and ".." resolved and no closing "\"; "" for a path that is not full.
std::string CanonicalPath(const std::string &path);
