// The line reader and the line parser of the configuration file, shared by its readers and its writer.
#pragma once
#include <stdio.h>
#include <stdint.h>
#include <string>

// Builds the path of the configuration file; returns false (path empty) when the per-user configuration
// folder cannot be determined or the path would not fit in MAX_PATH characters.
bool GetConfigFilePath(char *path, size_t size);

// Reads the next whole line without its line end; of a line longer than 8192 characters the rest is
// skipped, never read as a line of its own. Returns false at the end of the file.
bool ReadConfigLine(FILE *file, std::string &line);

// One parsed line: the key and where its value starts, both inside the line.
struct CONFIGLINE {
  const char *Key;
  size_t KeyLength;
  const char *Value; // zero-ended
};

// Cuts the line at its first control character and splits off the key and the value. Returns false for a
// comment, or a line with an empty key.
bool ParseConfigLine(std::string &line, CONFIGLINE &parsed);

// The value as the C function atol reads it, with 32-bit wrap-around: 4294967295 reads as -1.
int32_t ParseConfigNumber(const char *text);
