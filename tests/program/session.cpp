// The test frame of the driven program, and the environment that keeps the user's configuration.
#include "session.h"
#include <dlgs.h>

std::vector<std::string> QuietStart()
{
  return {"ShowStartupWindow = 0", "ShowTipOfTheDay = 0", "CreateBackups = 1"};
}

std::string Quoted(const std::string &path) { return "\"" + path + "\""; }

std::string SamplePng(const std::string &name, int width, int height)
{
  std::string path = ScratchPath(name);
  HDIB image = MakeSample(width, height);
  EXPECT_TRUE(image && WritePng(path, image)) << "could not write " << path << " through the PNG plug-in";
  if (image) GlobalFree(image);
  return path;
}

HWND WaitFileDialog(const Program &program)
{
  return program.WaitDialog([](HWND d) { return GetDlgItem(d, edt1) || GetDlgItem(d, cmb13); });
}

std::string EnterFileName(const Program &program, const std::string &path)
{
  HWND dialog = WaitFileDialog(program);
  if (!dialog) return "no file dialog came";
  HWND name = GetDlgItem(dialog, edt1);
  if (!name) name = GetDlgItem(dialog, cmb13);
  if (!WaitUntil([&] {
        Ask(name, WM_SETTEXT, 0, (LPARAM)path.c_str());
        return WindowText(name) == path;
      }))
    return "the file-name box did not take the name";
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
  // The dialog closes, or first asks whether to replace the file.
  HWND question = nullptr;
  WaitUntil([&] {
    if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return true;
    question = program.WaitDialog([](HWND d) { return GetDlgItem(d, IDYES) != nullptr; }, 0, dialog);
    return question != nullptr;
  });
  if (question) {
    Click(question, IDYES);
    WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
  }
  if (IsWindow(dialog) && IsWindowVisible(dialog)) return "the file dialog stayed open";
  return "";
}

// Copies the file as it is now into the scratch folder, so that the plug-in reads the copy and the file is
// held open for no longer than the copying. Returns the copy's path, "" when the file is not there.
static std::string Snapshot(const std::string &path)
{
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string bytes;
  char buffer[65536];
  DWORD n = 0;
  while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  CloseHandle(file);
  std::string copy = ScratchPath("snapshot.png");
  FILE *out = fopen(copy.c_str(), "wb");
  if (!out) return "";
  bool written = fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  fclose(out);
  return written ? copy : "";
}

// Reads a file the program writes, once the program is idle, the plug-in can read all of it and test accepts
// the image. A save writes a new file and moves it over the old one, and Wine does not move a file over one
// that is open, whatever its sharing: a look at the file while the program saves would make the save fail.
// So each look waits first until the program has handled what it was sent and posted before it (a save
// pumps no messages); a program that has ended writes nothing more.
HDIB WaitForImage(const Program &program, const std::string &path, const std::function<bool(BITMAPINFOHEADER *)> &test)
{
  HDIB found = nullptr;
  WaitUntil([&] {
    if (program.Running() && !program.Settle()) return false;
    std::string copy = Snapshot(path);
    HDIB image = copy.empty() ? nullptr : ReadPng(copy);
    if (!image) return false;
    BITMAPINFOHEADER *bi = LockDib(image);
    bool ok = bi && test(bi);
    UnlockDib(image);
    if (ok) {
      found = image;
      return true;
    }
    GlobalFree(image);
    return false;
  });
  return found;
}

bool Depth(BITMAPINFOHEADER *bi, int bits) { return bi->biBitCount == bits; }

// Compares an image with the sample picture, or with its grey conversion; returns the first difference.
std::string CompareWithSample(const LockedDib &image, int width, int height, bool grey)
{
  if (!image) return "no image";
  if (image->biWidth != width || image->biHeight != height) return "wrong size";
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      COLORREF c = SampleColour(x, y);
      int32_t expected = grey ? GreyOf(c) : (int32_t)c;
      int32_t seen = image.pixel(x, y);
      if (grey) {
        // A paletted file comes back as indexes: compare the palette's colour.
        BYTE palette[768];
        GetDibPalette(image.get(), palette);
        if (palette[3 * seen] != expected || palette[3 * seen + 1] != expected || palette[3 * seen + 2] != expected)
          return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is not grey " + std::to_string(expected);
      } else if (seen != expected) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
      }
    }
  return "";
}

bool EndsWithNoCase(const std::string &text, const std::string &end)
{
  return text.size() >= end.size() && lstrcmpiA(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

void ProgramTest::SetUp() { WriteIni(QuietStart()); }

void ProgramTest::TearDown()
{
  if (program.Running()) program.Kill();
}

HWND ProgramTest::Start(const std::string &arguments)
{
  EXPECT_TRUE(program.Start(arguments)) << "tintra.exe did not start";
  HWND frame = program.WaitFrame();
  EXPECT_NE(frame, (HWND)nullptr) << "no frame window";
  // The frame has its title before the program runs its message loop: what it posted itself meanwhile (the
  // tool box's layout and place, the file of its command line) is handled before the test acts, so that it
  // does not undo what the test does.
  if (frame) program.Settle();
  return frame;
}

HWND ProgramTest::StartWithImage(const std::string &path)
{
  if (!Start(Quoted(path))) return nullptr;
  HWND document = program.WaitDocuments(1);
  EXPECT_NE(document, (HWND)nullptr) << "no document for " << path;
  if (document) {
    EXPECT_TRUE(WaitUntil([&] { return WindowText(document) == path; })) << WindowText(document);
  }
  return document;
}

HWND ProgramTest::StartWithGreyCopy(const std::string &name)
{
  if (!StartWithImage(SamplePng(name, 64, 48))) return nullptr;
  program.Command(303);
  return program.WaitDocuments(2);
}

void ProgramTest::Exit()
{
  ASSERT_TRUE(program.Running());
  ASSERT_TRUE(program.Close());
  DWORD code = 99;
  bool ended = false;
  // Every document that was not saved asks first.
  WaitUntil(
      [&] {
        if ((ended = program.WaitExit(0, &code))) return true;
        HWND box = program.WaitDialog([](HWND d) { return GetDlgItem(d, IDNO) && GetDlgItem(d, 101); }, 0);
        if (box) Click(box, IDNO);
        return false;
      },
      StartWait);
  ASSERT_TRUE(ended) << "the program did not end after its frame was closed";
  EXPECT_EQ(code, 0u);
}

// Keeps a configuration file of the prefix aside while the tests start the program, and removes the
// files the tests made.
class KeepUserConfiguration : public testing::Environment {
public:
  void SetUp() override { SaveUserConfiguration(); }
  void TearDown() override
  {
    RestoreUserConfiguration();
    DeleteScratch();
  }
};

static testing::Environment *const keepConfiguration = testing::AddGlobalTestEnvironment(new KeepUserConfiguration);
