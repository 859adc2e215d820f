// Every depth a member writes comes back bit for bit: same size, depth, colour table and pixels; the
// information function describes the same image; the exports sit at their ordinals.
#include <string.h>
#include "formats.h"

namespace {

struct ROUNDTRIP {
  const char *prefix;
  int depth;
};

// Each entry is a member and a depth it must write and read back unchanged; GIF has no 24-bit
// entry.
const ROUNDTRIP exact[] = {
  {"BMP", 1}, {"BMP", 4}, {"BMP", 8}, {"BMP", 24},
  {"TGA", 1}, {"TGA", 4}, {"TGA", 8}, {"TGA", 24},
  {"PCX", 1}, {"PCX", 4}, {"PCX", 8}, {"PCX", 24},
  {"GIF", 1}, {"GIF", 4}, {"GIF", 8},
};

// Sizes with and without row padding, and the smallest picture.
const SIZE sizes[] = {{37, 23}, {64, 16}, {1, 1}, {9, 2}};

TEST(RoundTrip, EveryWrittenDepthReadsBackExactly)
{
  for (const ROUNDTRIP &r : exact) {
    const Plugin &p = GetPlugin(r.prefix);
    for (const SIZE &s : sizes) {
      SCOPED_TRACE(std::string(r.prefix) + " depth " + std::to_string(r.depth) + " " + std::to_string(s.cx) + "x" +
                   std::to_string(s.cy));
      std::string path = WorkPath("round." + std::string(r.prefix));
      LockedDib image(MakeImage(s.cx, s.cy, r.depth));
      ASSERT_TRUE(image);
      // The writer only reads the image it is given.
      std::vector<BYTE> before((BYTE *)image.get(), (BYTE *)image.get() + GlobalSize(image.handle()));
      // A low word of 1 means the write succeeded.
      ASSERT_EQ(p.write(path.c_str(), image.handle()) & 0xFFFF, 1);
      EXPECT_EQ(0, memcmp(before.data(), image.get(), before.size()));
      HDIB back = ReadThrough(p, path);
      ExpectPluginHandle(back);
      ExpectSameImage(image.handle(), back);
      HDIB header = p.info(path.c_str());
      ExpectHeaderOf(back, header);
      GlobalFree(header);
      GlobalFree(back);
      DeleteFileA(path.c_str());
    }
  }
}

TEST(RoundTrip, GreyImagesKeepTheirGreyPalette)
{
  for (const char *prefix : {"BMP", "TGA", "PCX", "GIF"}) {
    SCOPED_TRACE(prefix);
    const Plugin &p = GetPlugin(prefix);
    std::string path = WorkPath("grey." + std::string(prefix));
    LockedDib image(MakeGreyImage(40, 7));
    ASSERT_EQ(p.write(path.c_str(), image.handle()) & 0xFFFF, 1);
    // true deletes the file once the reader has closed it.
    HDIB back = ReadThrough(p, path, true);
    ExpectSameImage(image.handle(), back);
    EXPECT_EQ(GetImageType(back, nullptr), IMAGE_GREY);
    GlobalFree(back);
  }
}

TEST(Exports, OrdinalsNamesAndIdentification)
{
  typedef const char *(*EXTPROC)(void);
  typedef WORD (*VERPROC)(void);
  for (const char *prefix : {"JPG", "BMP", "GIF", "PCX", "TGA"}) {
    SCOPED_TRACE(prefix);
    const Plugin &p = GetPlugin(prefix);
    ASSERT_TRUE(p.module);
    std::string base = prefix;
    const char *names[] = {"DllEntryPoint", "GetFileExtension", "GetLibraryVersion", "GetFileInformation",
                           "ReadGraphicFile", "WriteGraphicFile"};
    for (int ordinal = 1; ordinal <= 6; ordinal++) {
      // Ordinal 1 is the entry point under its plain name; ordinals 2 to 6 carry the prefix, so
      // BMP's ordinal 3 is "BMPGetLibraryVersion".
      std::string name = ordinal == 1 ? names[0] : base + names[ordinal - 1];
      FARPROC byName = GetProcAddress(p.module, name.c_str());
      EXPECT_TRUE(byName != nullptr) << name;
      // Each name must resolve to the same address as its ordinal.
      EXPECT_EQ(byName, GetProcAddress(p.module, MAKEINTRESOURCEA(ordinal))) << name;
    }
    // The cast goes through void * to turn the FARPROC into the narrower function type.
    EXTPROC extension = (EXTPROC)(void *)GetProcAddress(p.module, (base + "GetFileExtension").c_str());
    VERPROC version = (VERPROC)(void *)GetProcAddress(p.module, (base + "GetLibraryVersion").c_str());
    ASSERT_TRUE(extension && version);
    EXPECT_STREQ(extension(), prefix);
    EXPECT_EQ(version(), 0x0100);
  }
}

} // namespace
