// Settings of the image library. They are configuration globals: the program's configuration table binds
// each to the INI key of the same name.
#pragma once

extern int DitherBrightness;   // black-and-white dithering: brightness shift of the transfer table
extern int DitherContrast;     // black-and-white dithering: contrast of the transfer table
extern int FloodFillStackSize; // flood fill: initial number of segments of the fill stack
