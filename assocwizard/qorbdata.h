// The wizard's two data files: the format list (extension, description, preselection) and the list
// of other applications (name, INI file, section, number), one item a line, and the texts and
// registry entries built from their items.
#pragma once
#include <stdio.h>
#include <stddef.h>
#include <stdint.h>
#include "qorbname.h"

#define FORMAT_FILE_NAME "QORB.QRZ"
#define APPLICATION_FILE_NAME "QORB.QRP"

// A data line holds at most this many characters besides its line end; an item text fits in
// ITEM_TEXT characters with its terminator.
#define DATA_LINE_CHARS 259
#define ITEM_TEXT 300

// A format line: extension (without the dot), description, preselection.
struct FORMATITEM {
  char extension[QORB_PATH];
  char description[QORB_PATH];
  int32_t preselect;
};

// An application line: name shown, INI file in the configuration folder, section, a number kept
// with the item.
struct APPLICATIONITEM {
  char name[QORB_PATH];
  char inifile[QORB_PATH];
  char section[QORB_PATH];
  uint32_t number;
};

// Reads the next line (at most DATA_LINE_CHARS characters kept; the rest of a longer line is
// dropped) without its line end. Returns 0 at the end of the file.
int ReadDataLine(FILE *file, char *line, size_t size);

// 1 when a line holds an item: its first character is a letter or a digit.
int IsDataLine(const char *line);

// Parse the comma-separated fields in order, as far as they go; return how many were read (an
// empty text field or a number without digits ends the parse). Missing fields are left empty or 0.
int ParseFormatLine(const char *line, FORMATITEM *item);
int ParseApplicationLine(const char *line, APPLICATIONITEM *item);

// The list text of an application item: "name,INI file,section,number".
void FormatApplicationItem(const APPLICATIONITEM *item, char *text, size_t size);

// Opens a data file of the program folder, else the one of the same name in the fallback folder
// (when that is not empty). Null when neither opens.
FILE *OpenDataFile(const char *programFolder, const char *fallbackFolder, const char *name);

// Called for every item of a data file in file order: its list text and whether it starts selected.
typedef void (*DATAITEMPROC)(void *context, const char *text, int selected);

// Every format line is an item, selected when its preselection is read and not 0.
void ReadFormatFile(FILE *file, DATAITEMPROC proc, void *context);

// An application line is an item only when it names an INI file that exists in configFolder (a bare
// file name: no folder part may lead it out of the configuration folder).
void ReadApplicationFile(FILE *file, const char *configFolder, DATAITEMPROC proc, void *context);

// The registry entries of one format, each a value of a key under HKEY_CLASSES_ROOT.
#define FORMAT_REGISTRY_ROWS 5
struct REGISTRYROW {
  char key[QORB_PATH + 32];
  const char *value;  // null for the default value
  char data[QORB_PATH + 16];
};

// Fills the five entries of a format item for the paint program path. Returns 0 when the item has
// no extension or description, when its extension is not a plain extension (letters, digits, "_",
// "-", "+", at most 64), or when the path could break the open command (a double quote).
int GetFormatRegistryRows(const char *itemText, const char *paintPath, REGISTRYROW rows[FORMAT_REGISTRY_ROWS]);

// The MIME type of an extension in lower case: "image/" + extension, "image/jpeg" for jpg.
void GetContentType(const char *extension, char *type, size_t size);

// The text of the confirmation question for the chosen formats and applications (their list texts),
// cut to size - 1 characters.
void BuildSummary(char *text, size_t size, const char *const *formats, int formatCount,
                  const char *const *applications, int applicationCount);
