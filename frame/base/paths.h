// Paths of the paint program: splitting them, the program folder, and the folder of the last opened file.
#pragma once
#include <windows.h>

// The parts of a path, each at most MAX_PATH characters: drive ("C:"), folder with its closing separator,
// file name, and extension with its dot (the text from the last dot of the file-name part).
struct PATHPARTS {
  char Drive[MAX_PATH + 1];
  char Folder[MAX_PATH + 1];
  char Name[MAX_PATH + 1];
  char Extension[MAX_PATH + 1];
};
void SplitPath(const char *path, PATHPARTS *parts);

// ApplicationPath, a backslash when it does not end in one, and name, in a buffer shared by all calls.
const char *AddApplicationPath(const char *name);

// The drive and folder of OpenPath followed by the file name and extension of path, in a shared buffer.
const char *AddCurrentPath(const char *path);

// Copies OpenPath into buffer (at least MAX_PATH + 1 characters); returns 1.
int GetOpenPath(char *buffer);

// OpenPath = the drive and folder of path, with a closing backslash; returns 1.
int SetOpenPath(const char *path);

// Removes every double quote from the path, in place, looking at its first MAX_PATH characters.
void CleanFileName(char *path);

// The file name with its extension, without drive and folders, in a buffer that the next call overwrites.
const char *SubtractPath(const char *path);
