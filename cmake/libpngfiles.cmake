# The source files of libpng that the programs use (reading and writing, no hardware-specific code), as
# names in the unpacked source tree without the .c: shared by the cross build (deps.cmake) and the native
# fuzz targets (fuzz/).
set(TINTARA_LIBPNG_FILES png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans
                         pngwio pngwrite pngwtran pngwutil)
