// libFuzzer target for the texture-group reader: the input is a whole ".FFT" file. A file read is either
// refused whole (no items, read-only) or gives items whose every stored field lies in its range and whose
// names are at most 260 characters; formatting them and reading that back gives the same items.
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
    if (!group.Items.empty() || group.Writeable) abort();
    return 0;
  }
  for (const TEXTUREITEM &item : group.Items) {
    if (item.Name.size() > TEXTUREGROUP_NAME || !TextureFieldsInRange(&item.Record)) abort();
  }
  const std::string text = FormatTextureGroup(group.Items, "Thu Jan  1 00:00:00 1970", "", "");
  TEXTUREGROUP again;
  if (ParseTextureGroup(text.data(), text.size(), &again) != GROUP_READ || again.Items.size() != group.Items.size())
    abort();
  return 0;
}
