// Test support: binding the plug-in, the scratch folder, fixture PNGs and raw looks into PNG files.
#include "pngsupport.h"
#include "foldertree.h"
#include <png.h>
#include <zlib.h>
#include <ctype.h>
#include <stdio.h>
#include <string.h>

// Binds the plug-in on the first call, and later calls return the same struct. When the library
// does not load, the module and every function pointer stay null from the zero initialisation.
const PNGPLUGIN &Plugin()
{
  // The lambda runs while the static is initialised, which C++ does exactly once, even with
  // concurrent callers.
  static PNGPLUGIN p = [] {
    PNGPLUGIN q = {};
    q.module = LoadLibraryA("tqmpng32.dll");
    if (q.module) {
      q.GetFileInformation = (HDIB(WINAPI *)(LPCSTR))GetProcAddress(q.module, "PNGGetFileInformation");
      q.ReadGraphicFile = (HDIB(WINAPI *)(LPCSTR))GetProcAddress(q.module, "PNGReadGraphicFile");
      q.WriteGraphicFile = (WORD(WINAPI *)(LPCSTR, HDIB))GetProcAddress(q.module, "PNGWriteGraphicFile");
      // These two are cast without WINAPI, so they use the compiler's default calling convention,
      // matching their declarations in PNGPLUGIN.
      q.GetFileExtension = (const char *(*)(void))GetProcAddress(q.module, "PNGGetFileExtension");
      q.GetLibraryVersion = (WORD(*)(void))GetProcAddress(q.module, "PNGGetLibraryVersion");
    }
    return q;
  }();
  return p;
}

std::string CaseName(const char *description)
{
  std::string name;
  // The cast to unsigned char keeps isalnum defined for bytes above 127. Example: "paletted 1 bit"
  // becomes "paletted_1_bit", a name Google Test accepts for a parameterised case.
  for (const char *p = description; *p; p++) name += isalnum((unsigned char)*p) ? *p : '_';
  return name;
}

// ---- scratch folder ------------------------------------------------------------------------------

static std::string &ScratchFolder()
{
  // Stays empty until the first ScratchPath call creates the folder. The environment below uses
  // that emptiness to tell whether there is anything to remove.
  static std::string folder;
  return folder;
}

namespace {
// Google Test calls TearDown once, after every test has run. The folder and all files in it
// outlive each test and are removed together at the end.
class ScratchEnvironment : public ::testing::Environment {
public:
  void TearDown() override
  {
    if (!ScratchFolder().empty()) RemoveTree(ScratchFolder());
  }
};
// Registering during static initialisation installs the environment before the tests run. Google
// Test owns the object; the variable only gives the call a place to run.
const auto *scratch_environment = ::testing::AddGlobalTestEnvironment(new ScratchEnvironment);
} // namespace

std::string ScratchPath(const std::string &name)
{
  std::string &folder = ScratchFolder();
  // Created lazily on first use. The process id keeps concurrent runs apart. GetTempPathA's result
  // ends in a backslash, so plain concatenation gives a folder inside the temp folder.
  if (folder.empty()) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "tintara_png_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  // The same name always maps to the same file, so tests that reuse a name overwrite the earlier
  // file.
  return folder + "\\" + name;
}

bool WriteBytes(const std::string &path, const std::vector<BYTE> &bytes)
{
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return false;
  // A short write is remembered rather than returned at once, so the file still gets closed.
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose is checked as well, because buffered data may only fail to reach the disk when it is
  // flushed on close.
  return fclose(f) == 0 && ok;
}

std::vector<BYTE> ReadBytes(const std::string &path)
{
  std::vector<BYTE> bytes;
  FILE *f = fopen(path.c_str(), "rb");
  // A file that cannot be opened yields an empty vector, the same as an empty file.
  if (!f) return bytes;
  BYTE buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  fclose(f);
  return bytes;
}

bool FileExists(const std::string &path)
{
  // Any path that has attributes counts, folders included.
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// ---- fixtures ------------------------------------------------------------------------------------

int Channels(const PNGFIXTURE &s)
{
  // Palette indices and plain grey have one sample per pixel, which is the default case.
  switch (s.type) {
  case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
  case PNG_COLOR_TYPE_RGB: return 3;
  case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
  default: return 1;
  }
}

unsigned Sample(const PNGFIXTURE &s, int x, int y, int channel)
{
  // Paletted pixels get an index spread over the stored entries. At (2, 1) with 4 colours: (6 + 5
  // + 2) % 4 = 1.
  if (s.type == PNG_COLOR_TYPE_PALETTE) return (unsigned)(x * 3 + y * 5 + x * y) % (unsigned)s.colours;
  unsigned max = (1u << s.depth) - 1;
  // The alpha channel is the last one. (x + 2y) % 4 cycles it through 0, full and partial values,
  // so rows and columns mix transparent, opaque and blended pixels.
  if ((s.type & PNG_COLOR_MASK_ALPHA) && channel == Channels(s) - 1) {
    switch ((x + 2 * y) % 4) {
    case 0: return 0;
    case 1: return max;
    default: return (unsigned)(x * 37 + y * 101 + 1) % max;  // strictly between the two
    }
  }
  // Large multipliers make both bytes of a 16-bit sample vary; the mask keeps the result within 16
  // bits.
  if (s.depth == 16) return (unsigned)(x * 4099 + y * 7919 + channel * 12345 + x * y * 251) & 0xFFFF;
  // Lower depths wrap into 0..max. At depth 2, pixel (1, 1), channel 0: (3 + 7 + 0 + 1) % 4 = 3.
  return (unsigned)(x * 3 + y * 7 + channel * 5 + x * y) % (max + 1);
}

unsigned BackgroundSample(const PNGFIXTURE &s, int channel)
{
  unsigned max = (1u << s.depth) - 1;
  static const unsigned num[3] = {2, 3, 1}, den[3] = {3, 4, 5};
  // Each channel is a fixed fraction of full scale. At depth 8 this gives 255*2/3 = 170, 255*3/4 =
  // 191 and 255/5 = 51; channels wrap every three.
  return max * num[channel % 3] / den[channel % 3];
}

void PaletteColour(int i, BYTE *rgb)
{
  // The BYTE casts wrap each component modulo 256, so every index 0..255 gets a defined colour.
  rgb[0] = (BYTE)(i * 3 + 1);
  rgb[1] = (BYTE)(255 - i);
  rgb[2] = (BYTE)(i * 7 + 5);
}

static void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
  // The io pointer is the vector that MakePng registers with png_set_write_fn, and each write
  // libpng makes is appended to it in order.
  auto *out = (std::vector<BYTE> *)png_get_io_ptr(png);
  out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
static void NoFlush(png_structp) {}

std::vector<BYTE> MakePng(const PNGFIXTURE &s, bool tailText)
{
  std::vector<BYTE> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_infop tail = png_create_info_struct(png);
  // Any libpng error after this point jumps back here, and the function returns an empty vector
  // instead of a partial file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return std::vector<BYTE>();
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  // Small IDAT chunks, so that damage can be put between them.
  png_set_compression_buffer_size(png, 512);
  // Width, height, depth and colour type come straight from the fixture, so the fixture must hold
  // a combination that PNG allows.
  png_set_IHDR(png, info, s.width, s.height, s.depth, s.type,
               s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (s.type == PNG_COLOR_TYPE_PALETTE) {
    png_color colours[256];
    // PaletteColour writes three consecutive bytes starting at red, which fills the red, green and
    // blue fields of png_color.
    for (int i = 0; i < s.colours; i++) PaletteColour(i, &colours[i].red);
    png_set_PLTE(png, info, colours, s.colours);
    if (s.trns) {
      png_byte alphas[256];
      for (int i = 0; i < s.colours; i++) alphas[i] = (png_byte)(i * 50);
      png_set_tRNS(png, info, alphas, s.colours, nullptr);
    }
    if (s.bkgd) {
      png_color_16 b = {};
      // Background index 1, so a paletted fixture with bKGD needs at least two entries.
      b.index = 1;
      png_set_bKGD(png, info, &b);
    }
  } else {
    if (s.trns) {
      png_color_16 t = {};
      // The transparent colour is that of pixel (0, 0). Gray and red both take channel 0, so one
      // struct serves both grey and RGB files.
      t.gray = (png_uint_16)Sample(s, 0, 0, 0);
      t.red = (png_uint_16)Sample(s, 0, 0, 0);
      t.green = (png_uint_16)Sample(s, 0, 0, 1);
      t.blue = (png_uint_16)Sample(s, 0, 0, 2);
      png_set_tRNS(png, info, nullptr, 0, &t);
    }
    if (s.bkgd) {
      png_color_16 b = {};
      b.gray = (png_uint_16)BackgroundSample(s, 0);
      b.red = (png_uint_16)BackgroundSample(s, 0);
      b.green = (png_uint_16)BackgroundSample(s, 1);
      b.blue = (png_uint_16)BackgroundSample(s, 2);
      png_set_bKGD(png, info, &b);
    }
  }
  // 45455 is gamma 1/2.2 in the gAMA chunk's units of 1/100000.
  if (s.gama) png_set_gAMA_fixed(png, info, 45455);
  // Writes the header and the chunks set above ahead of the image data. The tail info is written
  // later, by png_write_end.
  png_write_info(png, info);

  int channels = Channels(s);
  // Bytes per row, rounded up to whole bytes. Example: 13 pixels of one 2-bit channel take (26 +
  // 7) / 8 = 4 bytes.
  size_t rowbytes = ((size_t)s.width * channels * s.depth + 7) / 8;
  // Rows start zeroed because sub-byte samples are ORed in below.
  std::vector<std::vector<BYTE>> rows(s.height, std::vector<BYTE>(rowbytes, 0));
  std::vector<png_bytep> pointers(s.height);
  for (int y = 0; y < s.height; y++) {
    BYTE *row = rows[y].data();
    for (int x = 0; x < s.width; x++) {
      for (int c = 0; c < channels; c++) {
        unsigned v = Sample(s, x, y, c);
        size_t i = (size_t)x * channels + c;
        // 16-bit samples are stored most significant byte first.
        if (s.depth == 16) {
          row[2 * i] = (BYTE)(v >> 8);
          row[2 * i + 1] = (BYTE)v;
        } else if (s.depth == 8) {
          row[i] = (BYTE)v;
        } else {
          size_t bit = i * s.depth;
          // Sub-byte samples fill each byte from its high bits. At depth 2, the second sample (bit
          // 2) is shifted left by 8 - 2 - 2 = 4.
          row[bit / 8] |= (BYTE)(v << (8 - s.depth - bit % 8));
        }
      }
    }
    pointers[y] = row;
  }
  // Full rows are passed even for interlaced fixtures; png_write_image produces the Adam7 passes
  // itself.
  png_write_image(png, pointers.data());
  if (tailText) {
    png_text text = {};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = (png_charp) "Comment";
    text.text = (png_charp) "written after the image data";
    // Putting the text in the tail info makes png_write_end write the tEXt chunk after the last
    // IDAT.
    png_set_text(png, tail, &text, 1);
  }
  png_write_end(png, tail);
  png_destroy_info_struct(png, &tail);
  png_destroy_write_struct(&png, &info);
  return out;
}

// ---- looking into files --------------------------------------------------------------------------

static uint32_t BigEndian(const BYTE *p) { return (uint32_t)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

size_t FindChunk(const std::vector<BYTE> &file, const char *type, int n)
{
  // Skips the 8-byte signature. Each chunk takes 12 bytes plus its data: length, type, data and
  // CRC.
  size_t at = 8;
  while (at + 12 <= file.size()) {
    // Because of &&, n is decremented only when the type matches, so n = 1 returns the second
    // chunk of that type.
    if (memcmp(&file[at + 4], type, 4) == 0 && n-- == 0) return at;
    at += 12 + BigEndian(&file[at]);
  }
  // Returns npos when the type occurs fewer than n + 1 times.
  return std::string::npos;
}

void FixCrc(std::vector<BYTE> &file, size_t chunk)
{
  uint32_t length = BigEndian(&file[chunk]);
  // The CRC covers the type and the data, which are the 4 + length bytes after the length field.
  // It is stored big-endian right after the data.
  uLong crc = crc32(0, &file[chunk + 4], 4 + length);
  BYTE *p = &file[chunk + 8 + length];
  p[0] = (BYTE)(crc >> 24);
  p[1] = (BYTE)(crc >> 16);
  p[2] = (BYTE)(crc >> 8);
  p[3] = (BYTE)crc;
}

void InsertChunk(std::vector<BYTE> &file, size_t at, const char *type, const std::vector<BYTE> &data)
{
  const uint32_t length = (uint32_t)data.size();
  std::vector<BYTE> chunk = {(BYTE)(length >> 24), (BYTE)(length >> 16), (BYTE)(length >> 8), (BYTE)length};
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  // Four placeholder bytes for the CRC, which FixCrc fills once the chunk is in the file.
  chunk.resize(chunk.size() + 4);
  file.insert(file.begin() + at, chunk.begin(), chunk.end());
  FixCrc(file, at);
}

std::vector<BYTE> Deflate(const std::vector<BYTE> &data, int level)
{
  // compressBound is the largest output compress2 can produce, so the buffer cannot run short.
  std::vector<BYTE> stream(compressBound((uLong)data.size()));
  uLongf length = (uLongf)stream.size();
  if (compress2(stream.data(), &length, data.data(), (uLong)data.size(), level) != Z_OK) return {};
  stream.resize(length);
  return stream;
}

PNGFACTS InspectPng(const std::string &path)
{
  PNGFACTS facts = {};
  std::vector<BYTE> bytes = ReadBytes(path);
  // Lists chunk names straight from the bytes, before libpng parses anything, so chunks libpng
  // would skip still appear.
  for (size_t at = 8; at + 12 <= bytes.size(); at += 12 + BigEndian(&bytes[at]))
    facts.chunks.push_back(std::string((const char *)&bytes[at + 4], 4));

  FILE *f = fopen(path.c_str(), "rb");
  // A file that cannot be opened leaves ok false from the zero initialisation.
  if (!f) return facts;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Any libpng error jumps here. The chunk names gathered above are kept, but ok is false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    facts.ok = false;
    return facts;
  }
  png_init_io(png, f);
  // No transformations are requested, so the fields and rows below describe samples as stored.
  png_read_info(png, info);
  facts.width = png_get_image_width(png, info);
  facts.height = png_get_image_height(png, info);
  facts.type = png_get_color_type(png, info);
  facts.depth = png_get_bit_depth(png, info);
  facts.interlace = png_get_interlace_type(png, info);
  png_colorp colours;
  int count;
  if (png_get_PLTE(png, info, &colours, &count)) {
    for (int i = 0; i < count; i++) {
      facts.palette.push_back(colours[i].red);
      facts.palette.push_back(colours[i].green);
      facts.palette.push_back(colours[i].blue);
    }
  }
  // With interlace handling on, png_read_image runs every pass and delivers full, de-interlaced
  // rows.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Row size is taken after png_read_update_info, so it matches what png_read_image writes: packed
  // samples, with 16-bit ones in two big-endian bytes.
  facts.rows.assign(facts.height, std::vector<BYTE>(png_get_rowbytes(png, info)));
  std::vector<png_bytep> pointers(facts.height);
  for (unsigned y = 0; y < facts.height; y++) pointers[y] = facts.rows[y].data();
  png_read_image(png, pointers.data());
  // Reading on to the end chunk means that damage in chunks after the image data also ends in ok
  // being false.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  fclose(f);
  facts.ok = true;
  return facts;
}
