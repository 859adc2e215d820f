// The Frame filter: the picture set in a mount of the matte colour, an outer bevel lit from the top left, a
// flat matte band and an inner bevel lit from the bottom right, so that the picture looks sunk into a raised
// mount. A plain function; the source is never written or freed, the returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "filtersize.h"

// The four tones of a bevel derived from the matte colour, each channel c on its own (k = 1 / 255):
// highlight (175 c + 20400) k, accent (130 c + 31875) k, shadow 135 c k and trough 110 c k, each + 0.5
// truncated. Colour values 0x00BBGGRR.
struct FRAMETONES {
  COLORREF Highlight, Accent, Shadow, Trough;
};
void MakeFrameTones(COLORREF matte, FRAMETONES *tones);

// A new 24-bit image 2a pixels wider and higher than the source, a = 2 FILTERPARAM.FrameBevel +
// FILTERPARAM.FrameMatte, with the source in its middle and the frame of FILTERPARAM.MatteColour around it.
// A source of fewer bits is framed as its true-colour copy. 0 when a width is negative, memory runs out or
// the source is not a sound image.
HDIB FilterFrame(HDIB source, FILTERPARAM *param);
// The images FilterFrame makes for a w x h source of bits per pixel, written down in run.
void FilterFrameImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run);
