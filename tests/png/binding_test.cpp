// The plug-in DLL exports the family's functions by name and by the family's ordinals.
#include "pngsupport.h"

TEST(PngBinding, ExportsByNameAndOrdinal)
{
  const PNGPLUGIN &p = Plugin();
  ASSERT_NE(p.module, nullptr) << "tqmpng32.dll did not load";
  // Ordinals 1 to 6 in this order; each must resolve to the same address as its name, and ordinal
  // 7 must not exist.
  struct { int ordinal; const char *name; } exports[] = {
      {1, "DllEntryPoint"},         {2, "PNGGetFileExtension"}, {3, "PNGGetLibraryVersion"},
      {4, "PNGGetFileInformation"}, {5, "PNGReadGraphicFile"},  {6, "PNGWriteGraphicFile"}};
  for (auto e : exports) {
    SCOPED_TRACE(e.name);
    FARPROC byName = GetProcAddress(p.module, e.name);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ((FARPROC)GetProcAddress(p.module, MAKEINTRESOURCEA(e.ordinal)), byName);
  }
  EXPECT_EQ(GetProcAddress(p.module, MAKEINTRESOURCEA(7)), nullptr);
}

TEST(PngBinding, ExtensionVersionAndEntryPoint)
{
  const PNGPLUGIN &p = Plugin();
  ASSERT_TRUE(p.GetFileExtension && p.GetLibraryVersion);
  EXPECT_STREQ(p.GetFileExtension(), "PNG");
  // The extension is expected without a dot, and the version as one exact number.
  EXPECT_EQ(p.GetLibraryVersion(), 0x0100);
  auto entry = (BOOL(WINAPI *)(HINSTANCE, DWORD, LPVOID))GetProcAddress(p.module, "DllEntryPoint");
  ASSERT_NE(entry, nullptr);
  // The entry point is called directly with a thread-attach reason and must return TRUE.
  EXPECT_EQ(entry((HINSTANCE)p.module, DLL_THREAD_ATTACH, nullptr), 1);
}

TEST(PngBinding, MissingFileGivesNothing)
{
  const PNGPLUGIN &p = Plugin();
  ASSERT_TRUE(p.ReadGraphicFile && p.GetFileInformation);
  std::string path = ScratchPath("no such file.png");
  // A missing path, an empty path and a null path each give null.
  EXPECT_EQ(p.GetFileInformation(path.c_str()), nullptr);
  EXPECT_EQ(p.ReadGraphicFile(path.c_str()), nullptr);
  EXPECT_EQ(p.GetFileInformation(""), nullptr);
  EXPECT_EQ(p.ReadGraphicFile(nullptr), nullptr);
}
