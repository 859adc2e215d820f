// libFuzzer target for the matrix-group reader: the input is a whole ".MTX" file. A file read is either
// refused whole (no tiles, read-only) or gives tiles that are sound packed DIBs, whose colour table and rows
// are then read to their last bytes where the image library finds them; formatting the tiles and reading
// that back gives the same tiles, read whole. A file read without anything skipped is written back to as
// many bytes: nothing it held is dropped.
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "diblayout.h"
#include "groupfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  std::vector<uint8_t> bytes(data, data + size);
  MATRIXGROUP group;
  const int outcome = ParseMatrixGroup(bytes.data(), bytes.size(), &group);
  if (outcome != GROUP_READ) {
    if (!group.Tiles.empty() || group.Writeable || group.Skipped) abort();
    return 0;
  }
  unsigned sum = 0;
  for (const std::vector<uint8_t> &tile : group.Tiles) {
    if (!ValidTileBlock(tile.data(), tile.size())) abort();
    // Every byte the program reads of the tile lies inside the block: the whole colour table of the depth
    // and the rows after it, where the image library finds them.
    uint32_t width, height;
    uint16_t bits;
    memcpy(&width, &tile[4], 4);
    memcpy(&height, &tile[8], 4);
    memcpy(&bits, &tile[14], 2);
    const uint64_t rows = 40 + 4 * (uint64_t)DibTableEntries(bits), end = rows + DibStride64(width, bits) * height;
    if (end > tile.size()) abort();
    sum += tile[rows - 1] + tile[end - 1];
  }
  const std::vector<uint8_t> again = FormatMatrixGroup(group.Tiles, group.Writeable, 0, "", "");
  MATRIXGROUP reread;
  if (ParseMatrixGroup(again.data(), again.size(), &reread) != GROUP_READ || reread.Tiles != group.Tiles ||
      reread.Skipped)
    abort();
  if (!group.Skipped && again.size() != size) abort();
  return (int)(sum & 0);
}
