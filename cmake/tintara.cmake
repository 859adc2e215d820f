# Helpers shared by the subdirectories.

# Tests run the real Windows programs under Wine, with the private prefix of this build folder.
set(TINTARA_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
configure_file(${CMAKE_SOURCE_DIR}/scripts/wine-run.in ${TINTARA_WINE_RUN} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TINTARA_WINE_RUN})

# tintara_test(<name> SOURCES ... [LIBS ...] [DEPENDS ...] [TIMEOUT s] [HEADLESS])
# A GoogleTest program, run as one CTest entry in the output folder, where the DLLs lie.
# Programs that show windows share one Wine desktop, where only one window at a time is active and has the
# keyboard focus: they take the "desktop" lock and run one after another. HEADLESS marks a program that
# shows nothing, which may run beside them.
function(tintara_test name)
  cmake_parse_arguments(T "HEADLESS" "TIMEOUT" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(NOT T_HEADLESS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
  endif()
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
