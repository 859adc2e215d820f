// Gives the test program an application-data folder of its own: the user's shell folders are looked up
// through a private copy of HKEY_CURRENT_USER for this process only, so the tests never read or write the
// configuration of the prefix (or of each other, when ctest runs them side by side).
#pragma once
#include <windows.h>
#include <shlobj.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include "foldertree.h"

class PrivateAppData {
public:
  // Makes <temp>\<name>-<pid>\AppData, and with folders its "Korvint Bresnolix\Tintara\" subfolders,
  // and points CSIDL_APPDATA at it.
  explicit PrivateAppData(const char *name, bool folders = true)
  {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char root[MAX_PATH];
    snprintf(root, sizeof root, "%s%s-%lu", temp, name, GetCurrentProcessId());
    root_ = root;
    appdata_ = root_ + "\\AppData";
    CreateDirectoryA(root_.c_str(), nullptr);
    CreateDirectoryA(appdata_.c_str(), nullptr);
    if (folders) {
      CreateDirectoryA((appdata_ + "\\Korvint Bresnolix").c_str(), nullptr);
      CreateDirectoryA((appdata_ + "\\Korvint Bresnolix\\Tintara").c_str(), nullptr);
    }
    snprintf(keyName_, sizeof keyName_, "Software\\TintaraTests\\%s-%lu", name, GetCurrentProcessId());
    Redirect(appdata_.c_str());
  }

  ~PrivateAppData()
  {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    if (key_) RegCloseKey(key_);
    RegDeleteTreeA(HKEY_CURRENT_USER, keyName_);
    RemoveTree(root_);
  }

  // Points CSIDL_APPDATA at another folder (which must exist for the shell to report it).
  void Redirect(const char *folder)
  {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
    RegDeleteTreeA(HKEY_CURRENT_USER, keyName_);
    HKEY shellFolders;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyName_, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCreateKeyExA(key_, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &shellFolders, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(shellFolders, "AppData", 0, REG_EXPAND_SZ, (const BYTE *)folder, (DWORD)strlen(folder) + 1);
    RegCloseKey(shellFolders);
    EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, key_), ERROR_SUCCESS);
    char check[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, check);
    if (GetFileAttributesA(folder) != INVALID_FILE_ATTRIBUTES) {
      EXPECT_STREQ(check, folder);
    }
  }

  const std::string &AppData() const { return appdata_; }
  std::string ConfigFolder() const { return appdata_ + "\\Korvint Bresnolix\\"; }
  std::string DataFolder() const { return appdata_ + "\\Korvint Bresnolix\\Tintara\\"; }
  std::string Root() const { return root_; }

private:
  std::string root_, appdata_;
  char keyName_[MAX_PATH];
  HKEY key_ = nullptr;
};
