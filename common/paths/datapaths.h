// The per-user folders of the program under the system's application-data folder: the configuration
// folder ("Korvint Bresnolix\", holding "TINTRA.INI") and the data folder beneath it ("Tintara\", holding
// colour tables, texture groups and matrix groups). The installer makes them; on an account where it did
// not (a second user, a copied program), the program makes them before it writes into them.
#pragma once
#include <windows.h>

// Copies the configuration folder, with its closing backslash, into buffer (length + 1 characters).
// Returns 1, or 0 with an empty buffer when the application-data folder cannot be found or the folder
// does not fit in length characters.
int COMMONGetConfigDirectory(char *buffer, int length);

// The configuration folder followed by name, in a buffer that the next call overwrites; empty when the
// application-data folder cannot be found or the path would be longer than MAX_PATH characters.
const char *COMMONAddApplicationDataPath(const char *name);

// The data folder followed by name (an empty name gives the folder itself), in a buffer that the next call
// overwrites; empty on the same failures.
const char *COMMONAddApplicationDataSubPath(const char *name);

// Makes the configuration folder and the data folder beneath it when they are missing. Returns 1 when both
// exist afterwards, 0 when the application-data folder cannot be found or a folder cannot be made.
int COMMONMakeDataFolders();

// Gives a new account the program's own group files and colour table: each named file that the data folder
// lacks is copied there from the program's folder (where the build and the installer put them). Files the
// user has are never touched. Returns how many were copied.
int COMMONProvideDataFiles(const char *const *names, int count);
