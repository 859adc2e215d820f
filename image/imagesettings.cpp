// Settings of the image library, with their defaults.
#include "imagesettings.h"

int DitherBrightness = 25;
int DitherContrast = 25;
int FloodFillStackSize = 4096;
