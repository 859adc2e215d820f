// Resource ids of the Lumaris theme library.
#ifndef LUMARIS_RESOURCE_H
#define LUMARIS_RESOURCE_H

#define IDB_LUMARISBAR 100      // bar button strip, 22-pixel cells
#define IDB_LUMARISTOOLS 101    // tool box strip, 20-pixel cells
#define IDB_LUMARISPREVIEW 200  // bitmap 0: the chooser's preview
#define IDB_LUMARISTIP 202      // bitmap 2: the tip-of-the-day picture

#endif
