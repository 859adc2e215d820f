// The check every image reader's fuzz target makes: the input parsed as a whole file and as the first
// part a plug-in reads for the file information; a header that passes must describe an image the
// plug-ins can make, and its pixels are then decoded into a zero-filled image of exactly that size,
// whose bounds the sanitizers watch.
#pragma once
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "readercore.h"

namespace readerfuzz {

// Images larger than this are parsed but not decoded, so that a run stays within its memory.
const uint64_t DECODE_LIMIT = 1u << 20;

template <class HEADER>
void CheckReader(const uint8_t *data, size_t size, uint64_t infoLimit, bool (*parse)(const plugin::FILEDATA *, HEADER *),
                 bool (*decode)(const plugin::FILEDATA *, const HEADER *, const plugin::PIXELROWS *))
{
  // The parsers read only the bytes held: a copy of exactly that many bytes lets the sanitizer see past
  // its end.
  std::vector<BYTE> bytes(data, data + size);
  plugin::FILEDATA file = {bytes.data(), size, size};
  HEADER *header = (HEADER *)malloc(sizeof(HEADER));

  if (infoLimit < size) {
    std::vector<BYTE> first(data, data + infoLimit);
    plugin::FILEDATA part = {first.data(), infoLimit, size};
    plugin::error = plugin::ERR_NONE;
    if (!parse(&part, header) && plugin::error == plugin::ERR_NONE) abort();
  }

  plugin::error = plugin::ERR_NONE;
  bool parsed = parse(&file, header);
  if (!parsed) {
    if (plugin::error == plugin::ERR_NONE) abort();  // a refusal always says why
    free(header);
    return;
  }
  if (header->width < 1 || header->width > 65535 || header->height < 1 || header->height > 65535) abort();
  unsigned depth = header->depth;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 24) abort();

  uint64_t stride = DibStride64(header->width, depth);
  if (stride * header->height <= DECODE_LIMIT) {
    std::vector<BYTE> pixels((size_t)(stride * header->height));
    plugin::PIXELROWS rows = {pixels.data(), (size_t)stride, header->width, header->height, depth};
    decode(&file, header, &rows);
  }
  free(header);
}

} // namespace readerfuzz
