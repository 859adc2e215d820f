// Round, Neon and Bump: relief filters. Round shades a bevel along the image border, Neon replaces every
// channel by its edge strength, Bump applies a fixed 3 x 3 emboss kernel. Plain functions on images; the
// source is never written or freed, a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

// A bevel of FILTERPARAM.RoundBevelsize rings (at most half the smaller side) along the border of a
// true-colour image, blended towards white on the left and top runs and towards black on the bottom and
// right ones when FILTERPARAM.RoundRaised is set (the other way round when not), half and half at the outer
// ring and fading to the source inwards. An unchanged copy for another type or depth; 0 on failure.
HDIB FilterRoundImage(HDIB source, FILTERPARAM *param);

// Each channel of a true-colour image becomes 5/9 of the length of its vertical and horizontal gradients
// over the 3 x 3 neighbourhood (neighbours past an edge repeat the centre's row or column), at most 255.
// An unchanged copy for another type or depth; 0 on failure.
HDIB FilterNeon(HDIB source, FILTERPARAM *param);

// The kernel -1 -1 0 / -1 1 1 / 0 1 1 on each channel of a true-colour image or the level of a grey one
// (neighbours past an edge repeat the centre's row or column), rounded and held to 0 to 255. An unchanged
// copy for another type or depth; 0 on failure.
HDIB FilterBump(HDIB source, FILTERPARAM *param);
