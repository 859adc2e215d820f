// The menu state rule: which commands the active document allows.
#include <initializer_list>
#include "menustate.h"
#include "blockset.h"
#include "commands.h"
#include "documentcommands.h"
#include "framecommands.h"
#include "filtermenu.h"
#include "fragment.h"
#include "globals.h"

// A command whose part this build does not have stays grayed.
static bool CommandBuilt(UINT id) { return FrameCommandBuilt(id) && DocumentCommandBuilt(id); }

void RegisterCommandAvailability() { SetCommandAvailability(CommandBuilt); }

// Commands that need a document with an image.
static const UINT imagecommands[] = {CMD_SAVE,    CMD_SAVEAS,     CMD_CLOSE,      CMD_PRINT,      CMD_SELECTALL,
                                     CMD_ATTRIBUTES, CMD_CASCADE, CMD_TILE,       CMD_ARRANGE,    CMD_DUPLICATE,
                                     CMD_HIDETOOLBAR, CMD_HIDESETTINGS, CMD_PASTEFROM, CMD_GRIDACTIVE,
                                     CMD_GRIDSETTINGS, CMD_SHADOWS};

// The Convert to items: each is enabled for an image of any other type.
static const struct {
  UINT id;
  int type;
} convertcommands[] = {{CMD_TRUECOLOUR, IMAGE_TRUECOLOUR}, {CMD_GREYSCALE, IMAGE_GREY},
                       {CMD_PALETTED, IMAGE_PALETTED},     {CMD_MONO, IMAGE_MONO}};

void UpdateMenuState(BLOCKSET *r)
{
  bool image = r && r->Image;
  int type = image ? GetImageType(r->Image, nullptr) : IMAGE_NONE;
  for (UINT id : imagecommands) EnableCommand(id, image);
  for (const auto &c : convertcommands) EnableCommand(c.id, image && type != c.type);
  EnableCommand(CMD_UNDO, r && r->UndoAvailable);
  // The selection commands follow whether a selection floats in this document.
  const bool floating = SelectionFloats(r);
  for (UINT id : {CMD_COPY, CMD_CUT, CMD_CLEAR, CMD_COPYTO}) EnableCommand(id, floating);
  UpdateFilterMenu(hwndmain, r);
}
