// The filters that show the clipboard's image: their functions of the filter table read it and hand it to
// the pixel code, which takes it as a parameter (so that it runs, and is tested, without a clipboard).
#pragma once
#include "dib.h"
#include "filterparam.h"

// Paper Curl over the clipboard's image when FILTERPARAM.CurlClipboard is set and the clipboard holds a
// usable one (checked and brought to this program's kind of image by the document's clipboard reader, the
// clipboard opened for FILTERPARAM.Window), else over the matte colour.
HDIB FilterPaperCurl(HDIB source, FILTERPARAM *param);
