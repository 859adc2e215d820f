# Helpers shared by the subdirectories.

# Tests run the real Windows programs under Wine, with the private prefix of this build folder.
set(TINTARA_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
configure_file(${CMAKE_SOURCE_DIR}/scripts/wine-run.in ${TINTARA_WINE_RUN} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TINTARA_WINE_RUN})

# Programs that show windows run through this one instead: each in a Wine prefix, with a Wine server and on an
# Xvfb display of its own (scripts/wine-run-alone.in).
set(TINTARA_WINE_RUN_ALONE ${CMAKE_BINARY_DIR}/wine-run-alone)
configure_file(${CMAKE_SOURCE_DIR}/scripts/wine-run-alone.in ${TINTARA_WINE_RUN_ALONE} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Precompiled headers. Parsing <windows.h> is most of the compile time of a file of the program (about 1.5 s of
# 1.7 s), and with GoogleTest a third of a test file's: both are parsed once per build and architecture, in
# tintara_pch (for the program, its libraries and tools) and tintara_testpch (for the tests), and every other
# target reuses them, which their compile options must then match (tintara_precompile gives targets with
# options of their own a header of their own). The tests' own code, which waits on windows and files, is
# compiled with less optimization, as its header is (its optimization takes another third of its time).
set(TINTARA_PCH_HEADERS <windows.h> <stdio.h> <stdlib.h> <string.h> <algorithm> <string> <vector>)
add_library(tintara_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_precompile_headers(tintara_pch PRIVATE ${TINTARA_PCH_HEADERS})
set(TINTARA_TEST_OPTIONS $<$<CONFIG:Release>:-O1>)
if(TARGET GTest::gtest)
  add_library(tintara_testpch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(tintara_testpch PRIVATE GTest::gtest)
  target_compile_options(tintara_testpch PRIVATE ${TINTARA_TEST_OPTIONS})
  target_precompile_headers(tintara_testpch PRIVATE ${TINTARA_PCH_HEADERS} <functional> <map> <set> <gtest/gtest.h>)
endif()

# tintara_precompile(): gives every C++ target of this source tree that has none yet the precompiled header of
# the program: the shared one where the target's compile options are the common ones, else one of its own.
# Targets with C files (libpng) get none. Called once, after every subfolder is added.
function(tintara_precompile)
  get_property(common TARGET tintara_pch PROPERTY COMPILE_OPTIONS)
  get_property(dirs DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  list(APPEND dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(sub DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${sub})
    if(NOT dir MATCHES "^${CMAKE_SOURCE_DIR}(/|$)")
      continue()
    endif()
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "LIBRARY|EXECUTABLE" OR type STREQUAL "INTERFACE_LIBRARY" OR target MATCHES "^tintara_(test)?pch$")
        continue()
      endif()
      get_target_property(pch ${target} PRECOMPILE_HEADERS)
      get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
      get_target_property(sources ${target} SOURCES)
      if(pch OR reused OR NOT sources MATCHES "\\.cpp(;|$)" OR sources MATCHES "\\.c(;|$)")
        continue()
      endif()
      get_target_property(options ${target} COMPILE_OPTIONS)
      if(NOT "${options}" STREQUAL "${common}")
        target_precompile_headers(${target} PRIVATE ${TINTARA_PCH_HEADERS})
      else()
        target_precompile_headers(${target} REUSE_FROM tintara_pch)
      endif()
    endforeach()
  endwhile()
endfunction()

# tintara_test(<name> SOURCES ... [LIBS ...] [DEPENDS ...] [TIMEOUT s] [HEADLESS])
# A GoogleTest program, run as one CTest entry in the output folder, where the DLLs lie.
# A program that shows windows (every one not marked HEADLESS) runs alone through wine-run-alone: its own
# prefix, desktop, keyboard focus, pointer, clipboard and configuration file, so that it runs side by side
# with every other test. A HEADLESS program shows nothing and shares the build's prefix (wine-run). No test needs
# the machine to itself (RUN_SERIAL): one that does would say why beside its call.
function(tintara_test name)
  cmake_parse_arguments(T "HEADLESS" "TIMEOUT" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_options(${name} PRIVATE ${TINTARA_TEST_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM tintara_testpch)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  if(NOT T_HEADLESS)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${TINTARA_WINE_RUN_ALONE};${name}")
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# tintara_plugin_exports(<target> <def file>): exports by the names and ordinals of a .def file,
# without the @n decoration of 32-bit stdcall names.
function(tintara_def_exports target deffile)
  target_sources(${target} PRIVATE ${deffile})
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(${target} PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup)
  endif()
endfunction()

# tintara_link_graph(<file>): writes, for every library and program of this source tree, one line
# "<target> <folder>: <direct link dependencies>", for the layer check of the test command.
function(tintara_link_graph file)
  set(lines "")
  get_property(dirs DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  set(targets "")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(sub DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${sub})
    get_property(t DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${t})
      get_target_property(type ${target} TYPE)
      if(type MATCHES "LIBRARY|EXECUTABLE")
        file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
        string(APPEND lines "${target} ${folder}: $<JOIN:$<TARGET_PROPERTY:${target},LINK_LIBRARIES>, >\n")
      endif()
    endforeach()
  endwhile()
  file(GENERATE OUTPUT ${file} CONTENT "${lines}")
endfunction()

# tintara_product_dependencies(<target> [EXCEPT targets...]): makes target wait for every program, shared
# library and custom target of the source folders added so far, apart from tests, benchmarks and the
# targets named, so that a step that gathers the product (the installer's archive) sees all of it, data
# files made by custom commands included.
function(tintara_product_dependencies target)
  cmake_parse_arguments(P "" "" "EXCEPT" ${ARGN})
  get_property(dirs DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  while(dirs)
    list(POP_FRONT dirs dir)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
    if(folder MATCHES "^(tests|bench|fuzz)(/|$)")
      continue()
    endif()
    get_property(sub DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${sub})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(type ${t} TYPE)
      if(type MATCHES "EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|UTILITY" AND NOT t STREQUAL target
         AND NOT t IN_LIST P_EXCEPT)
        add_dependencies(${target} ${t})
      endif()
    endforeach()
  endwhile()
endfunction()
