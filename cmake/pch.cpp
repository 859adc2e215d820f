// The file that the precompiled headers of cmake/tintara.cmake are made with; it compiles to nothing.
