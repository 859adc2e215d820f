// The filters that show the clipboard's image.
#include "filterclipboard.h"
#include "clipimage.h"
#include "papercurl.h"

HDIB FilterPaperCurl(HDIB source, FILTERPARAM *param)
{
  HDIB uncovered = param->CurlClipboard ? ClipboardImage(param->Window) : 0;
  HDIB result = FilterPaperCurlOver(source, param, uncovered);
  if (uncovered) GlobalFree(uncovered);
  return result;
}
