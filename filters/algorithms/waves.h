// Water Drops and Waves: displacement filters that only move pixel values, so they work on every image type
// and keep the source's colour table. Water Drops replaces every pixel by a random one from a small square
// around it (a frosted-glass look); Waves shifts every row sideways by a sine of its row number, or with
// "Horizontal" every column up or down. Each returns a new image of the source's size, depth and colour
// table that the caller owns, or 0, and never changes its source.
#pragma once
#include <stdint.h>
#include "dib.h"
#include "filterparam.h"

// Water Drops with the program's generator seeded from seed: every pixel (x, y), rows from the top, takes
// the pixel (x + rx - a / 2, y + ry - a / 2), rx and ry each a long draw modulo the aperture a
// (FILTERPARAM.WaterDropsAperture; no draw when a is 0), or keeps its own value when that lies outside.
HDIB FilterWaterDropsSeeded(HDIB source, FILTERPARAM *param, uint32_t seed);

// The filter of the filter table: FilterWaterDropsSeeded seeded with the current time in seconds, so that
// runs in different seconds differ and two in the same second repeat.
HDIB FilterWaterDrops(HDIB source, FILTERPARAM *param);

// A new heap array (freed with free) of count entries trunc(sin(i x frequency x 0.1) x amplitude), or null.
int32_t *MakeWaveTable(int amplitude, int frequency, int count);

// Each row y shows its pixels shifted by the table's entry y: pixel x takes the pixel x + entry of its row,
// or keeps its own when that lies outside the row.
HDIB ImposeVerticalWaveFilter(HDIB source, int amplitude, int frequency);

// The filter of the filter table: rows shifted by FILTERPARAM.WaveIntensity and FILTERPARAM.WaveFrequency;
// with FILTERPARAM.WaveHorizontal the columns instead, as the row shift of the picture turned a quarter turn
// anticlockwise and turned back: pixel (x, y) takes (x, y + table[width - 1 - x]), or keeps its own.
HDIB FilterWaves(HDIB source, FILTERPARAM *param);
