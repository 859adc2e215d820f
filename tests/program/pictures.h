// Image files for the driven program, made and read back through the real PNG plug-in, and the scratch
// folder they live in.
#pragma once
#include <string>
#include "dib.h"

// The plug-in's read and write functions, bound from tqmpng32.dll by name.
HDIB ReadPng(const std::string &path);
bool WritePng(const std::string &path, HDIB image);

// The sample picture: a 24-bit image whose every pixel differs from its neighbours.
HDIB MakeSample(int width, int height);
COLORREF SampleColour(int x, int y);
// The grey level the program's grey conversion gives a colour.
int GreyOf(COLORREF colour);

// A folder of this test run under the system's temporary folder (removed by DeleteScratch); the path of
// a file in it (a Windows path beginning with a drive letter).
std::string ScratchPath(const std::string &name);
bool FileExists(const std::string &path);
void DeleteScratch();
