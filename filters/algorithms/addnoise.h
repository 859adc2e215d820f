// Add Noise: a random offset on every pixel, drawn from the program's generator (programrandom.h) under one
// of five distributions around an intensity. Plain functions on images; the source is never written or
// freed, a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

enum { NOISE_GAUSSIAN, NOISE_MULTIPLICATIVE, NOISE_IMPULSE, NOISE_LAPLACIAN, NOISE_POISSON };

// One sample, 0 to 255, around level under the distribution type (any other type is Gaussian). Draws one
// or more numbers from the program's generator.
int FilterGenerateNoise(int level, int type);

// A new image of the source's size, depth and palette: each byte of a true-colour or grey image gains a
// sample of FilterGenerateNoise(FILTERPARAM.NoiseLevel, FILTERPARAM.NoiseType) less half the level, held to
// 0 to 255; with FILTERPARAM.NoiseColour each of a pixel's three bytes draws its own sample, else one moves
// all three. Bytes are visited in stored order, so that the same generator state gives the same image.
// Another image type, or a type the image's depth does not have, gives an unchanged copy. 0 when memory
// runs out or the source is unsound.
HDIB FilterAddNoise(HDIB source, FILTERPARAM *param);
