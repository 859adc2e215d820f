// libFuzzer target for the texture-group reader: the input is a whole ".FFT" file. A file read is either
// refused whole (no items, read-only) or gives items whose names are at most 260 characters, whose floats
// are finite and whose colours hold red, green and blue alone; formatting them and reading that back gives
// the same items with the same integers and colours, read whole.
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "groupfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  std::vector<char> bytes(data, data + size); // exactly the bytes held, so that the sanitizer sees past them
  TEXTUREGROUP group;
  const int outcome = ParseTextureGroup(bytes.data(), bytes.size(), &group);
  if (outcome != GROUP_READ) {
    if (!group.Items.empty() || group.Writeable || group.Skipped) abort();
    return 0;
  }
  for (const TEXTUREITEM &item : group.Items) {
    if (item.Name.size() > TEXTUREGROUP_NAME) abort();
    for (int i = 0; i < TEXTUREFIELD_COUNT; i++) {
      const char *p = (const char *)&item.Record + texturefield[i].Offset;
      float x;
      uint32_t u;
      memcpy(&x, p, sizeof x);
      memcpy(&u, p, sizeof u);
      if (texturefield[i].Kind == TEXTUREFIELD_FLOAT && !isfinite(x)) abort();
      if (texturefield[i].Kind == TEXTUREFIELD_COLOUR && u > 0xFFFFFF) abort();
    }
  }
  const std::string text = FormatTextureGroup(group.Items, "Thu Jan  1 00:00:00 1970", "", "");
  TEXTUREGROUP again;
  if (ParseTextureGroup(text.data(), text.size(), &again) != GROUP_READ || again.Items.size() != group.Items.size() ||
      again.Skipped)
    abort();
  for (size_t k = 0; k < group.Items.size(); k++)
    for (int i = 0; i < TEXTUREFIELD_COUNT; i++) {
      if (texturefield[i].Kind == TEXTUREFIELD_FLOAT) continue;
      const size_t at = texturefield[i].Offset;
      if (memcmp((const char *)&group.Items[k].Record + at, (const char *)&again.Items[k].Record + at, 4) != 0) abort();
    }
  return 0;
}
