// Paths and file names of the association wizard's data files, free of the platform: the data-file
// reader needs nothing more, so that it builds natively for fuzzing.
#pragma once
#include <stddef.h>

// Paths crossing the wizard are 8-bit strings of at most this many characters, terminator included.
#define QORB_PATH 260

// folder + ("\" when the folder does not end in one) + name into out. An empty folder gives name
// alone; an empty name gives the folder with its "\". Returns 0, with out empty, when the result
// would not fit (a cut path would name another file).
int JoinPath(char *out, size_t size, const char *folder, const char *name);

// 1 when name is a bare file name: not empty, no folder part, no drive, no "." or "..".
int IsPlainFileName(const char *name);

// 1 when path names an existing file (not a folder); the platform's side (qorbpath.cpp).
int FileExists(const char *path);
