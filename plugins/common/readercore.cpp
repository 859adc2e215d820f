// The platform-free pieces the hand-written readers share: their outcome code, the depth rule and the
// grey ramp.
#include "readercore.h"

namespace plugin {

unsigned short error;

unsigned AdjustDIBits(unsigned bits)
{
  // Not the image library's rule: the plug-ins hand out no 32-bit images, so depths above 24 clamp.
  if (bits > 24) bits = 24;
  if (bits <= 1) return 1;
  if (bits <= 4) return 4;
  if (bits <= 8) return 8;
  return 24;
}

void MakeGreyPalette(BYTE *palette)
{
  for (int i = 0; i < 256; i++) palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = (BYTE)i;
}

} // namespace plugin
