// Obscure, Glass Block, Tile and Seamless: filters that rearrange pixels in blocks. Obscure averages square
// blocks; Glass Block shows each square block as a view of its neighbourhood shrunk by two; Tile repeats the
// image over a larger canvas; Seamless surrounds the image with mirrored halves of itself so that the result
// tiles without seams. Each returns a new image with the source's depth and colour table that the caller
// owns, or 0, and never changes its source.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "filtersize.h"

// Blocks of FILTERPARAM.ObscureLevel pixels from the top-left corner (cut at the right and bottom edges),
// each filled with the average of its pixels, channel by channel (a grey image's level). 0 for a block size
// below 1.
HDIB FilterObscure(HDIB source, FILTERPARAM *param);

// Blocks of S = FILTERPARAM.GlassBlockX pixels centred on the multiples of S along each axis: a pixel at d
// from its block's centre shows the source at the centre + 2d, the row held within the image, the column
// the pixel's own where that falls outside. 0 for a block size below 1.
HDIB FilterGlassBlock(HDIB source, FILTERPARAM *param);

// The size Tile makes of a w x h image with the record, in 64 bits: at least FILTERPARAM.TileWide by
// FILTERPARAM.TileDeep and at least the source's size, raised to whole multiples of it with
// FILTERPARAM.TileIntegral.
void FilterTileSize(int w, int h, const FILTERPARAM *param, int64_t *width, int64_t *height);
// FILTERSIZE_OK (filtersize.h) when Tile can make its image of the source, else why not.
int FilterTileRefusal(HDIB source, const FILTERPARAM *param);
// The image Tile makes of a w x h source of bits per pixel, written down in run.
void FilterTileImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run);
// Copies of the source side by side from the top-left corner over the size of FilterTileSize, the last
// ones cut at the right and bottom edges. 0 for a size it refuses.
HDIB FilterTile(HDIB source, FILTERPARAM *param);

// A 2W x 2H image: the source at (W / 2, H / 2), each border the mirror image of the source half next to
// it, each corner the source quarter mirrored both ways. With FILTERPARAM.SeamlessMaintain it is scaled
// back to 50 percent through FilterResizeImage (percent scaling for true colour and grey, sampling else);
// when that fails the doubled image is returned.
HDIB FilterSeamless(HDIB source, FILTERPARAM *param);
// The images Seamless makes and frees of a w x h source of bits per pixel (the doubled image, and its
// halving), written down in run.
void FilterSeamlessImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run);
