# Third-party code: zlib from the MinGW package, libpng and GoogleTest compiled here from Debian's sources.

find_path(ZLIB_INCLUDE_DIR zlib.h REQUIRED)
find_library(ZLIB_STATIC_LIBRARY NAMES libz.a REQUIRED)
add_library(zlib STATIC IMPORTED GLOBAL)
set_target_properties(zlib PROPERTIES IMPORTED_LOCATION ${ZLIB_STATIC_LIBRARY}
                                      INTERFACE_INCLUDE_DIRECTORIES ${ZLIB_INCLUDE_DIR})

# libpng: the unpacked Debian source package (scripts/setup.sh fetches it), built as a static library
# with its stock configuration.
set(TINTARA_LIBPNG_SRC "$ENV{TINTARA_LIBPNG_SRC}" CACHE PATH "Unpacked libpng source tree")
if(NOT EXISTS "${TINTARA_LIBPNG_SRC}/png.h")
  message(FATAL_ERROR "libpng sources not found (TINTARA_LIBPNG_SRC=${TINTARA_LIBPNG_SRC}); run scripts/setup.sh")
endif()
set(_pngconf ${CMAKE_BINARY_DIR}/libpng-config)
configure_file(${TINTARA_LIBPNG_SRC}/scripts/pnglibconf.h.prebuilt ${_pngconf}/pnglibconf.h COPYONLY)
include(${CMAKE_CURRENT_LIST_DIR}/libpngfiles.cmake)
set(_pngsrc ${TINTARA_LIBPNG_FILES})
list(TRANSFORM _pngsrc PREPEND ${TINTARA_LIBPNG_SRC}/)
list(TRANSFORM _pngsrc APPEND .c)
add_library(png_static STATIC ${_pngsrc})
target_include_directories(png_static SYSTEM PUBLIC ${TINTARA_LIBPNG_SRC} ${_pngconf})
target_compile_options(png_static PRIVATE -w)
target_link_libraries(png_static PUBLIC zlib)

if(TINTARA_TESTS OR TINTARA_BENCH)
  set(TINTARA_GTEST_SRC /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${TINTARA_GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
