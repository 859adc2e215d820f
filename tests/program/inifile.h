// The program's configuration file as the driver sees it: "TINTRA.INI" in the prefix-wide per-user
// configuration folder, which the started program reads at start and writes at exit. The driver gives
// each start a known state (no file, or a file of chosen keys) and reads what the program wrote.
#pragma once
#include <map>
#include <string>
#include <vector>

// %APPDATA%\Korvint Bresnolix\ (WriteIni makes it when missing, as the installer would).
std::string ConfigFolder();
std::string IniPath();

// Writes a configuration file holding the section header and the given "key = value" lines.
void WriteIni(const std::vector<std::string> &lines);
void RemoveIni();

struct INIFILE {
  bool exists = false;
  std::vector<std::string> lines;           // every line, without line ends
  std::map<std::string, std::string> keys;  // "key = value" lines of the settings section
  std::vector<std::string> menuItems;       // values of the "MenuItem" lines, in file order
  // The key's value as a signed 32-bit number (the file holds unsigned ones); fallback when absent.
  long Number(const std::string &key, long fallback = -12345) const;
};
INIFILE ReadIni();

// Moves a configuration file that was there before the tests aside; afterwards removes the tests' file
// and puts the old one back.
void SaveUserConfiguration();
void RestoreUserConfiguration();

// While it lives, the whole configuration folder is set aside, so that the program starts as on an
// account the installer never saw; afterwards what the program made there goes and the folder comes back.
class FreshAccount {
public:
  FreshAccount();
  ~FreshAccount();
  FreshAccount(const FreshAccount &) = delete;
  FreshAccount &operator=(const FreshAccount &) = delete;
  bool Ready() const { return ready_; } // the folder is away (or was never there)

private:
  std::string folder_, aside_;
  bool ready_ = false, moved_ = false;
};
