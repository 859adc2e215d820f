// The Manual command.
#include "manual.h"
#include <stdio.h>
#include "config.h"
#include "htmlview.h"
#include "messages.h"
#include "paths.h"
#include "resource.h"
#include "services.h"

static const char ManualPage[] = "html\\manual.htm";
static const char ManualAnchor[] = "#DOCUMENTATION";

int ShowManual(HWND parent)
{
  char warning[256];
  // The text is copied into a local buffer, cut to 255 characters.
  snprintf(warning, sizeof warning, "%s", FetchString(IDS_MANUALWARNING));
  // The flag is passed by address, so DoWarning can change it.
  DoWarning(parent, warning, &WarnShowManual);
  char page[MAX_PATH + 1];
  snprintf(page, sizeof page, "%s", AddApplicationPath(ManualPage));
  ViewHTMLDocument(parent, page, ManualAnchor, MaximizePaint);
  // 1 is returned whatever the viewer did.
  return 1;
}
