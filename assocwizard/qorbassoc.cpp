// "Associate": the confirmation summary, then the registration of every chosen format and
// application.
#include "qorbwin.h"
#include "qorbdata.h"
#include "qorbreg.h"
#include <windowsx.h>
#include <shlobj.h>
#include <stdio.h>

// The summary's size in characters, terminator included.
#define SUMMARY_CHARS 6000

static const char MemoryError[] = "Memory error";

// Registers the formats, then the applications, stopping at the first failure; shows the counts
// when everything was done.
static void RunAssociation(HWND hwnd, const SELECTEDITEMS *formats, const SELECTEDITEMS *applications)
{
  HCURSOR old = SetCursor(LoadCursorA(NULL, (LPCSTR)IDC_WAIT));
  int formatCount = 0, applicationCount = 0;
  const char *failure = NULL;
  for (int i = 0; i < formats->count && !failure; i++) {
    if (RegisterFormat(hwnd, formats->texts[i], PaintProgramPath)) formatCount++;
    else failure = "There has been error associating one or more file types.";
  }
  // The shell keeps file types and their icons cached until it is told that they changed.
  if (formatCount > 0) SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, NULL, NULL);
  for (int i = 0; i < applications->count && !failure; i++) {
    if (RegisterApplication(hwnd, applications->texts[i], PaintProgramPath)) applicationCount++;
    else failure = "There has been error associating one or more applications.";
  }
  SetCursor(old);
  if (failure) {
    WizardMessage(hwnd, failure);
    return;
  }
  char text[128];
  snprintf(text, sizeof text, "%d file type(s) were associated.\n\n%d application(s) were associated", formatCount,
           applicationCount);
  WizardMessage(hwnd, text);
}

void DoAssociate(HWND hwnd)
{
  if (ListBox_GetCount(GetDlgItem(hwnd, IDC_FORMATLIST)) <= 0) return;
  SELECTEDITEMS formats, applications;
  int listed = GetSelectedItems(GetDlgItem(hwnd, IDC_FORMATLIST), &formats);
  listed = GetSelectedItems(GetDlgItem(hwnd, IDC_APPLICATIONLIST), &applications) && listed;
  char *summary = listed ? (char *)GlobalAlloc(GPTR, SUMMARY_CHARS) : NULL;
  if (!summary) {
    WizardMessage(hwnd, MemoryError);
  } else {
    BuildSummary(summary, SUMMARY_CHARS, formats.texts, formats.count, applications.texts, applications.count);
    int answer = WizardBox(hwnd, summary, MB_YESNO | MB_ICONQUESTION);
    GlobalFree(summary);
    if (answer == IDYES) RunAssociation(hwnd, &formats, &applications);
  }
  FreeSelectedItems(&formats);
  FreeSelectedItems(&applications);
}
