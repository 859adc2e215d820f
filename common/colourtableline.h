// The lines of a colour table (".CCL"), free of the platform so that the reader builds natively for fuzzing:
// a named colour "name=red,green,blue" per line.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <string>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#else
typedef uint32_t COLORREF;
#endif

// Longest line of a colour table that is read, and longest name the add dialog takes.
#define COLOURTABLE_LINE 259
#define COLOURTABLE_NAME 64

struct NAMEDCOLOUR {
  std::string Name;
  COLORREF Colour; // red | green << 8 | blue << 16
};

// Reads one line (carriage return and line feed already removed or not). The name is the text before the
// run of "=" signs that leads to the three values, so a name may itself hold "=" as long as it does not
// end with one; the values keep their low 8 bits. False for a line without a name or without both commas.
bool ParseColourTableLine(const char *line, NAMEDCOLOUR *entry);

// Reads the named colours of an open table in file order, each line at most COLOURTABLE_LINE characters
// (a longer one is read in pieces); lines that name no colour are passed over.
void ReadColourTableLines(FILE *file, std::vector<NAMEDCOLOUR> *entries);
