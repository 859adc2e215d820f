// Opening HTML pages (the program's help pages or web addresses) in a browser, and the help topics of the
// program's own reference page.
#pragma once
#include <windows.h>
#include <stddef.h>

// Characters of the escaped-path buffer of MakeHexPath, its terminator included.
#define HEXPATH_SIZE 520

// The browsers tried in turn before the program the system associates with the page.
extern const char *const htmlbrowsers[];
extern const int htmlbrowsercount;

// Opens page (a local file, or a web address beginning with "http") in a browser, at anchor ("#TOPIC",
// or null; not used for web addresses), maximized when maximized is nonzero. Tries the browsers of
// htmlbrowsers by name, then the program associated with the page; when nothing opened the page it shows
// the message of string 306 over owner. Returns 1 in every case (callers never act on the result).
int ViewHTMLDocument(HWND owner, const char *page, const char *anchor, int maximized);

// The text with every blank written as "%20", in a buffer of HEXPATH_SIZE characters that the next call
// overwrites. A text whose escaped form does not fit is cut at the last whole character that fits.
const char *MakeHexPath(const char *text);

// What the browsers receive for page and anchor: the escaped web address as it stands, or "file:///", the
// escaped page and the escaped anchor. False, with an empty address, when it does not fit in size.
bool MakeBrowserAddress(const char *page, const char *anchor, char *address, size_t size);

// The command line that starts program on page: both quoted, so that blanks in either cannot change which
// program runs or what it opens. False when it does not fit in size.
bool MakeBrowserCommandLine(const char *program, const char *page, char *commandLine, size_t size);

// Splits reference ("page.htm#TOPIC") into the page (cut at its first "#") and the anchor (the text from that
// "#" on, "#" included, or empty). Each buffer holds pageSize and anchorSize characters, terminators included.
void COMMONSplitHTMLReference(char *page, size_t pageSize, char *anchor, size_t anchorSize, const char *reference);
