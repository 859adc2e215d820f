// Resize: scaling an image by a horizontal and a vertical percentage, either by interpolation through the
// image library's scalers (true-colour and grey images) or by taking the nearest pixel (every image type,
// the colour table kept). Other filters (Seamless, Jigsaw, Big Screen, Paper Curl) scale through
// FilterResizeImage with a copy of their record whose Resize fields they set.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "filtersize.h"

// The image library's kernel (COMMONScaleDibFilter) that each entry of the "Filter:" list names, by list
// position: "None" 0 (per-axis percent scaling), "Linear" the tent, "Gaussian" the Gaussian, "Blackman" the
// Blackman window, "Triangle" the triangle, "Quadratic" the quadratic bell. -1 for a position beyond the list.
int ResizeKernelOfListPosition(int position);

// FILTERSIZE_OK (filtersize.h) when FilterResizeImage can make its image of the source with the record;
// FILTERSIZE_EMPTY when it would have no pixels, FILTERSIZE_TOOLARGE when it could not be held;
// FILTERSIZE_EMPTY too for an image it cannot read. The new size
// is the size x percent / 100 truncated when sampling or without a kernel, the size x percent x 0.01 + 0.5
// truncated with one.
int FilterResizeRefusal(HDIB source, const FILTERPARAM *param);
// The images FilterResizeImage makes for a w x h source of bits per pixel with the record, written down in
// run; FilterResizeImagesOfSize also gives the new size in *newWidth x *newHeight when they are given.
void FilterResizeImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run);
void FilterResizeImagesOfSize(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run,
                              int64_t *newWidth = nullptr, int64_t *newHeight = nullptr);

// A copy of the record that halves an image along each axis (50 percent, per-axis percent scaling where
// interpolation serves): the reduction Seamless's "Maintain size" and Big Screen's dot make.
FILTERPARAM FilterHalvingRecord(const FILTERPARAM *param);

// A new image of the source scaled by the percentages by the nearest pixel, with its depth and colour
// table: result row i (stored rows, the bottom one first) is source row trunc(i x step) for step =
// source height / new height accumulated in a double, and likewise the columns. 0 for a size it refuses.
HDIB FilterScaleImage(HDIB source, int widthPercent, int heightPercent);

// The filter of the filter table: FILTERPARAM.ResizeWidth by (with FILTERPARAM.ResizeConstant) the same or
// FILTERPARAM.ResizeDepth percent, interpolated with FILTERPARAM.ResizeInterpolate on a true-colour image
// (with the kernel its "Filter:" position names) or a grey one (percent scaling), else sampled. 0 for a
// size FilterResizeRefusal refuses.
HDIB FilterResizeImage(HDIB source, FILTERPARAM *param);
