// The JPEG plug-in: files read through the platform's imaging codecs, written by our baseline encoder.
#pragma once
#include "plugin.h"
#include "filedata.h"

PLUGIN_DECLARE(JPG)

// Quality used when the path carries none.
const unsigned JPEG_DEFAULT_QUALITY = 75;
