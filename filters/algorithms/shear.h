// Shearing: one-pass horizontal and vertical shears with sub-pixel blending, the crops that cut a sheared
// picture out of its canvas, and the Shear filter built on them. The free rotation turns images by three
// of these shears. Pixels are the image's own values (0x00BBGGRR in true colour, the level or index up to
// 8 bits); a blend works on their three low bytes separately, and a read outside the image counts as the
// value -1 (every byte 255), as GetDibPixel gives it.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "filtersize.h"

// A crop rectangle: its size and its top-left pixel, rows counted from the top.
struct _RectangleInfo {
  int32_t Width, Height;
  int32_t X, Y;
};

// The blend of first and second with weight / 255 on second, each low byte rounded:
// trunc(((1 - w/255) first + (w/255) second) (1 - c/255) / d + 0.5) with d = 1 - c/255 (1 when that is not
// above 0.000001). Every caller passes coverage 0.
int32_t CompositeAtop(int32_t first, double weight, int32_t second, double coverage);

// Shears the width x height pixels whose top-left corner is (xoffset, yoffset) in place: each row y of
// the block moves sideways by factor x (y - height / 2), right when positive, blending each pixel with its
// neighbour by the fraction of the move; the pixels left behind take the background. Writes outside the
// image are dropped. YShearImage moves each column x up or down by factor x (x - width / 2) the same way.
// Both do nothing for a factor of 0.
void XShearImage(BITMAPINFOHEADER *bi, double factor, unsigned width, unsigned height, int xoffset, int yoffset,
                 int32_t background);
void YShearImage(BITMAPINFOHEADER *bi, double factor, unsigned width, unsigned height, int xoffset, int yoffset,
                 int32_t background);

// The part of the image inside the rectangle, cut to the image first (a rectangle reaching left of or
// above the image keeps only what lies inside). 0 for a rectangle of width and height 0, or on failure.
HDIB CropImage(HDIB image, const _RectangleInfo *rectangle);

// The bounding box of a width x height rectangle sheared by xfactor and then yfactor (and by xfactor again
// with thirdShear), centred on the image, cut out of it with CropImage.
HDIB CropToFitImage(HDIB image, double xfactor, double yfactor, double width, double height, int thirdShear);
// The image CropToFitImage makes of a W x H image of bits per pixel, written down in run, and its size in
// *cropWidth x *cropHeight (0 x 0 when it makes none).
void FilterCropToFitImages(FILTERIMAGES *run, int W, int H, unsigned bits, double xfactor, double yfactor, double width,
                           double height, int thirdShear, int64_t *cropWidth, int64_t *cropHeight);

// The sheared width and the canvas margins of a shear of a w x h picture, as the Shear filter and the
// rotation lay out their canvases: x margin = trunc(|2 h yfactor| + 0.5), sheared width =
// trunc(|h xfactor| + w + 0.5), y margin = trunc(|sheared width x yfactor| + yRounding).
struct SHEARCANVAS {
  int XMargin, ShearedWidth, YMargin;
};
SHEARCANVAS ShearCanvas(int w, int h, double xfactor, double yfactor, double yRounding);

// The Shear filter (true-colour and grey images): slants the picture by FILTERPARAM.ShearDegreeX - 30
// degrees across and FILTERPARAM.ShearDegreeY - 30 degrees down on a canvas of FILTERPARAM.MatteColour,
// then crops the canvas to the slanted picture. Both angles 0: an exact copy.
HDIB FilterShear(HDIB source, FILTERPARAM *param);
// The images FilterShear makes and frees for a W x H source of bits per pixel with the record (the canvas,
// then the crop), written down in run.
void FilterShearImages(int W, int H, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run);
