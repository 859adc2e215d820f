# The libpng of the PNG reader's fuzz target, set in fuzz_png_libraries. With the sources the plug-in is
# built from (TINTARA_LIBPNG_SRC, which scripts/common.sh build_host passes) it is compiled here too, with
# the fuzzer's coverage and the address sanitizer (libpng's own code is not held to the undefined-behaviour
# checks), so that mutations are guided through its chunk handling; without them the system's libpng
# serves. libpng is C: the clang beside the C++ compiler compiles it.
set(TINTARA_LIBPNG_SRC "$ENV{TINTARA_LIBPNG_SRC}" CACHE PATH "Unpacked libpng source tree")
find_package(ZLIB REQUIRED)
if(EXISTS "${TINTARA_LIBPNG_SRC}/png.h")
  if(NOT CMAKE_C_COMPILER AND CMAKE_CXX_COMPILER MATCHES "clang\\+\\+")
    string(REGEX REPLACE "clang\\+\\+" "clang" CMAKE_C_COMPILER "${CMAKE_CXX_COMPILER}")
  endif()
  enable_language(C)
  include(${root}/cmake/libpngfiles.cmake)
  list(TRANSFORM TINTARA_LIBPNG_FILES REPLACE "(.+)" "${TINTARA_LIBPNG_SRC}/\\1.c" OUTPUT_VARIABLE png_sources)
  configure_file(${TINTARA_LIBPNG_SRC}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/libpng-config/pnglibconf.h
                 COPYONLY)
  add_library(png_fuzzing STATIC ${png_sources})
  target_include_directories(png_fuzzing SYSTEM PUBLIC ${TINTARA_LIBPNG_SRC} ${CMAKE_BINARY_DIR}/libpng-config)
  target_compile_options(png_fuzzing PRIVATE -w -g -fsanitize=fuzzer-no-link,address)
  target_link_libraries(png_fuzzing PUBLIC ZLIB::ZLIB)
  set(fuzz_png_libraries png_fuzzing)
else()
  find_package(PNG REQUIRED)
  set(fuzz_png_libraries PNG::PNG ZLIB::ZLIB)
endif()
