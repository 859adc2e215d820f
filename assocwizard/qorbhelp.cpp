// Help and About. The reference page is opened at the wizard's topic by the program the shell
// associates with it.
#include "qorbwin.h"
#include <shellapi.h>
#include <stdio.h>

static const char HelpPage[] = "html\\referenc.htm";
static const char HelpAnchor[] = "AssociationWizard";
static const char HelpError[] =
    "There has been an error displaying the manual page. Please ensure that there is an application installed on "
    "your system capable of opening HTML documents associated with the file extension .HTM.";

void DoHelp(HWND hwnd)
{
  char page[QORB_PATH], program[MAX_PATH] = "";
  if (!JoinPath(page, sizeof page, HelpFolder, HelpPage) || (INT_PTR)FindExecutableA(page, NULL, program) <= 32 ||
      !program[0]) {
    WizardMessage(hwnd, HelpError);
    return;
  }
  // The page and its anchor make one argument, whatever blanks the folder holds.
  char parameters[QORB_PATH + sizeof HelpAnchor + 4];
  snprintf(parameters, sizeof parameters, "\"%s#%s\"", page, HelpAnchor);
  SHELLEXECUTEINFOA run = {};
  run.cbSize = sizeof run;
  run.fMask = SEE_MASK_FLAG_NO_UI;
  run.hwnd = hwnd;
  run.lpFile = program;
  run.lpParameters = parameters;
  run.nShow = SW_SHOWMAXIMIZED;
  if (!ShellExecuteExA(&run)) WizardMessage(hwnd, HelpError);
}

void DoAbout(HWND hwnd)
{
  WizardMessage(hwnd, WIZARD_TITLE "\n\nKorvint Bresnolix");
}
