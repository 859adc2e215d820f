// The fill image of a document's fill style.
#include "fillstyles.h"

// Solid colour needs no image: the caller fills with the fill colour. The gradient, texture and tile
// renderers join here; until a style has its renderer the caller gets no image and fills solid.
HDIB GetFillImage(BLOCKSET *, const RECT *)
{
  return 0;
}
