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

# tintara_test(<name> SOURCES ... [LIBS ...] [DEPENDS ...] [TIMEOUT s] [HEADLESS])
# A GoogleTest program, run as one CTest entry in the output folder, where the DLLs lie.
# A program that shows windows (every one not marked HEADLESS) runs alone through wine-run-alone: its own
# prefix, desktop, keyboard focus, pointer, clipboard and configuration file, so that it runs side by side
# with every other test. A HEADLESS program shows nothing and shares the build's prefix (wine-run).
function(tintara_test name)
  cmake_parse_arguments(T "HEADLESS" "TIMEOUT" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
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
