// Paper Curl: one corner of a true-colour image peeled back. A square at the chosen corner is divided by a
// diagonal fold into the page that stays flat, the rolled-up part of the page (the curl colour with a
// cylindrical shading), a shaded strip of the page next to the roll, and the uncovered area, which shows the
// matte colour or an image handed in (the clipboard's, for the filter of the filter table). With
// "Antialias" the whole effect is made at twice the size and reduced again.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "filtersize.h"

// The curl over uncovered: FILTERPARAM.CurlSize percent of the width (horizontal directions) or height
// (vertical ones) is the side of the square at the corner of FILTERPARAM.CurlDirection (0 to 7: upper left,
// upper right, lower left, lower right, horizontal then vertical), FILTERPARAM.CurlColor the roll's colour
// and FILTERPARAM.CurlAntialias the doubled working size. The peeled area shows FILTERPARAM.MatteColour,
// and over it uncovered (any depth, widened to true colour) with its corner on the chosen corner, when it is
// not 0; uncovered stays the caller's. The doubled size is not tried when its run would need more memory
// than the program can take now (FilterMemoryAvailable). A new image of the source's size, or 0.
HDIB FilterPaperCurlOver(HDIB source, FILTERPARAM *param, HDIB uncovered);
// The images FilterPaperCurlOver makes and frees for a w x h source of bits per pixel with the record (the
// working copy, enlarged with "Antialias" when that run fits in what run may take, the result and the
// background, and the reduction), written down in run; the image shown where the page is peeled, and its
// copies, are not among them.
void FilterPaperCurlImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run);
