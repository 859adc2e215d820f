// The frame of every driven test: one paint program per test, started with a known configuration,
// operated through its windows and ended (killed when a test stopped half-way).
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "dibtest.h"
#include "driver.h"
#include "inifile.h"
#include "pictures.h"

// A start without the logo and without the tip of the day, with backups on.
std::vector<std::string> QuietStart();

// Quotes a path for the program's command line.
std::string Quoted(const std::string &path);

// Writes the sample picture as a PNG file in the scratch folder; returns its path.
std::string SamplePng(const std::string &name, int width, int height);

// Waits for the open or save dialog of the program; null when none came.
HWND WaitFileDialog(const Program &program);

// Operates the open or save dialog the program shows: types the path into the file-name box and presses
// OK; answers the save dialog's question whether to replace an existing file with Yes. Returns "" when the
// dialog took the name and closed, else what went wrong.
std::string EnterFileName(const Program &program, const std::string &path);

// Reads a file the program writes, once the program has handled what it was asked so far (a save it was
// sent or posted has ended), the plug-in can read all of the file and test accepts the image; 0 when that
// does not happen in time. The file is opened only while the program is idle: a save replaces the file,
// and Wine refuses to replace a file that another process holds open (the save then fails with a message).
HDIB WaitForImage(const Program &program, const std::string &path, const std::function<bool(BITMAPINFOHEADER *)> &test);
bool Depth(BITMAPINFOHEADER *bi, int bits);
// Compares an image with the sample picture, or with its grey conversion; "" when equal, else the first
// difference.
std::string CompareWithSample(const LockedDib &image, int width, int height, bool grey);

bool EndsWithNoCase(const std::string &text, const std::string &end);

class ProgramTest : public testing::Test {
protected:
  // Every test begins with the configuration file of QuietStart; a test that wants another state writes or
  // removes the file before it starts the program.
  void SetUp() override;
  void TearDown() override;

  // Starts the program with the arguments and waits for its frame and for the program to handle what it posted
  // itself at start; fails the test when no frame comes.
  HWND Start(const std::string &arguments = "");
  // Starts the program with an image file on its command line and waits for its document window.
  HWND StartWithImage(const std::string &path);
  // Starts the program with a sample picture of that file name and converts it to grey; returns the new
  // document, which is modified and has never been saved.
  HWND StartWithGreyCopy(const std::string &name);
  // Closes the frame, answering every save question with No, and waits for the program to end with code 0.
  void Exit();

  Program program;
};
