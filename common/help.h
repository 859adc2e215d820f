// The program's help: its reference page opened at a topic, and the topic names the program passes.
#pragma once
#include <windows.h>
#include <stddef.h>

// The reference page, in the program folder.
extern const char HelpPage[];    // "html\referenc.htm"

// Every fixed topic name of the program (the anchors its reference page must have), ended by null. The
// filters' topics are made from their names by the filter dialog.
extern const char *const helptopics[];

// Whether the reference page is installed in the program folder.
bool HelpPageInstalled();

// Opens the reference page of the program folder at the anchor "#" + topic, maximized.
void DoHelp(HWND owner, const char *topic);

// The address DoHelp hands the browsers: "file:///" and the page path, then "#" and the topic, blanks
// written as %20. Returns false when it does not fit in size characters.
bool GetHelpAddress(const char *topic, char *address, size_t size);
