// Jigsaw: embosses the outlines of jigsaw pieces into a true-colour image. The outlines come from a relief
// pattern held as a bitmap resource of the program (676 x 476 grey levels on a flat level of 125, dark cut
// lines with light rims, drawn so that copies join without seams); the pattern is scaled by the chosen size,
// tiled over the image, and its levels lighten or darken the pixels.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "filtersize.h"

// A new copy of the relief pattern from the program's resources, or 0 when it is missing or unsound.
HDIB LoadJigsawPattern();

// FILTERSIZE_OK (filtersize.h) when the pattern scaled to FILTERPARAM.JigsawSize percent has pixels and
// can be held, else why not.
int FilterJigsawRefusal(HDIB source, const FILTERPARAM *param);
// The images FilterJigsaw makes for a w x h source of bits per pixel (the pattern's copy, its scaling and the
// result), written down in run; a pattern that cannot be read counts as one without pixels.
void FilterJigsawImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run);

// The filter with the pattern handed in: the pattern scaled to FILTERPARAM.JigsawSize percent (per-axis
// percent scaling through FilterResizeImage, the caller's record unchanged) and tiled from the top-left
// corner; each channel of pixel (x, y) gains (level - 127) x FILTERPARAM.JigsawDepth / 100 (truncated
// toward zero) of the pattern's level there, clamped to 0 to 255. An image that is not true colour comes back
// unchanged; 0 for a pattern size FilterJigsawRefusal refuses.
HDIB FilterJigsawWith(HDIB source, FILTERPARAM *param, HDIB pattern);

// The filter of the filter table, on the program's own pattern.
HDIB FilterJigsaw(HDIB source, FILTERPARAM *param);
