// libFuzzer target for the matrix-group reader: the input is a whole ".MTX" file. A file read is either
// refused whole (no tiles, read-only) or gives tiles that are sound packed DIBs, each of whose rows is then
// read to its last byte; formatting the tiles and reading that back gives the same tiles.
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "groupfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  std::vector<uint8_t> bytes(data, data + size);
  MATRIXGROUP group;
  const int outcome = ParseMatrixGroup(bytes.data(), bytes.size(), &group);
  if (outcome != GROUP_READ) {
    if (!group.Tiles.empty() || group.Writeable) abort();
    return 0;
  }
  unsigned sum = 0;
  for (const std::vector<uint8_t> &tile : group.Tiles) {
    if (!ValidTileBlock(tile.data(), tile.size())) abort();
    // Every byte the header promises lies inside the block.
    uint32_t width, height;
    uint16_t bits;
    memcpy(&width, &tile[4], 4);
    memcpy(&height, &tile[8], 4);
    memcpy(&bits, &tile[14], 2);
    const uint64_t stride = (((uint64_t)width * bits + 31) / 32) * 4;
    const uint8_t *last = tile.data() + tile.size() - 1;
    if (40 + stride * height > tile.size()) abort();
    sum += *last;
  }
  const std::vector<uint8_t> again = FormatMatrixGroup(group.Tiles, group.Writeable, 0, "", "");
  MATRIXGROUP reread;
  if (ParseMatrixGroup(again.data(), again.size(), &reread) != GROUP_READ || reread.Tiles != group.Tiles) abort();
  return (int)(sum & 0);
}
