// Folders and paths of the association wizard: its own folder, the per-user configuration folder and
// the paint program's folder, which it learns from the paint program's INI file.
#pragma once
#include <windows.h>
#include <stddef.h>
#include "qorbname.h"

// The paint program's INI file, its section and the key that holds its folder.
#define PAINT_INI_NAME "TINTRA.INI"
#define PAINT_INI_SECTION "Korvint Bresnolix Paint"
#define PAINT_EXE_NAME "TINTRA.EXE"

// The program folder (with "\" at the end) and the configuration folder (with "\" at the end, or
// empty when the application-data folder cannot be found), set by InitFolders.
extern char ProgramFolder[QORB_PATH];
extern char ConfigFolder[QORB_PATH];

void InitFolders(void);

// Full paths in the program and configuration folders (one static buffer each, overwritten by the
// next call). A configuration path is empty when there is no configuration folder; either is empty
// when the path would be too long.
const char *GetProgramPath(const char *name);
const char *GetConfigPath(const char *name);

// The ApplicationPath value of the paint program's INI file; returns 0 (out empty) when it is
// missing or empty.
int ReadApplicationPath(char *out, size_t size);

// The paint program folder (ApplicationPath, else the current folder) and the paint program path in
// it. Both return 0 when the result does not fit.
int GetPaintFolder(char *out, size_t size);
int GetPaintProgramPath(char *out, size_t size, const char *paintFolder);
