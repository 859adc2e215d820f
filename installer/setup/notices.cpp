// The settings of the maker's updater and e-mail update list, and the notice shown when this installer's
// build is old.
#include "install.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// The compiler's own date of this build, "Mmm dd yyyy".
const char BuildDate[] = __DATE__;

namespace {

// The Windows folder expansion already ends in a backslash, so the name is appended directly; an
// unknown Windows folder expands to an empty string and leaves just the name, which the callers
// reject as not a full path.
void SettingsFile(HWND wizard, const char *name, char *path, size_t size)
{
  snprintf(path, size, "%s%s", ExpandMacros(wizard, "%%WINDOWSFOLDER%%"), name);
}

}  // namespace

int UpdaterInstalled(HWND wizard)
{
  char ini[MAX_PATH + 32], value[MAX_PATH] = "";
  SettingsFile(wizard, "korvupdt.ini", ini, sizeof ini);
  if (!IsFullPath(ini)) return 0;
  GetPrivateProfileStringA("ZYNTOCK", "ApplicationPath", "", value, MAX_PATH, ini);
  // Any ApplicationPath longer than five characters counts as an installed updater; a missing key
  // or file reads as an empty string and gives 0.
  return strlen(value) > 5;
}

int UpdateListPromptSuppressed(HWND wizard)
{
  char ini[MAX_PATH + 32];
  SettingsFile(wizard, "KorvintBresnolixUpdateList.INI", ini, sizeof ini);
  if (!IsFullPath(ini)) return 0;
  // A missing file or key reads as 0, that is, not suppressed.
  return GetPrivateProfileIntA("UpdateList", "SupressUpdateListMessage", 0, ini) != 0;
}

int SetUpdateListPromptSuppressed(HWND wizard, int flag)
{
  char ini[MAX_PATH + 32];
  SettingsFile(wizard, "KorvintBresnolixUpdateList.INI", ini, sizeof ini);
  if (!IsFullPath(ini)) return 0;
  return WritePrivateProfileStringA("UpdateList", "SupressUpdateListMessage", flag ? "1" : "0", ini) != 0;
}

// Counts calendar months from a date in the form of BuildDate to the given year and month.
// Example: build month 3 of year Y and month 9 of year Y+1 give 1 * 12 + 9 - 3 = 18. A month name
// that matches none leaves month 0, and text of seven characters or fewer gives year 0.
int AgeInMonths(const char *builddate, int year, int month)
{
  static const char months[] = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  int buildmonth = 0;
  for (int i = 0; i < 12; i++)
    if (!_strnicmp(builddate, months + 3 * i, 3)) buildmonth = i + 1;
  int buildyear = strlen(builddate) > 7 ? atoi(builddate + 7) : 0;
  return (year - buildyear) * 12 + month - buildmonth;
}

int ShowAgeNotice(HWND wizard)
{
  SYSTEMTIME today;
  GetLocalTime(&today);
  // The notice appears from an age of 18 months on; the return tells whether it was shown.
  if (AgeInMonths(BuildDate, today.wYear, today.wMonth) < 18) return 0;
  InstallerMessage(wizard,
                   "This software is more than one year old. While it is fully functional, there have been later "
                   "releases of this package with enhanced functionality.\n\nPlease visit our web page at:\n\n    " MAKER_HOME_PAGE
                   "\n\nto download the current version of this application.");
  return 1;
}
