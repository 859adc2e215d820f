# Writes the installer's product archive: cmake -DBIN=<program folder> -DFILES=<this folder> -DOUT=<output
# folder> -DHOST=<native build> -DHOSTSOURCE=<installer/hosttool> -P makepayload.cmake
# Outputs: OUT/payload.zip, OUT/payloadinfo.h (its length and CRC-32), OUT/payload.list (NAME<TAB>PATH).
# Members are flat: the installer moves the help pages and themes into their folders. The members carry
# the build's date.

# Files the product must have: member name, then its path.
set(required
  tintra.exe ${BIN}/tintra.exe
  TNTRWRPR.dll ${BIN}/TNTRWRPR.dll
  tqmpng32.dll ${BIN}/tqmpng32.dll
  vykjpg32.dll ${BIN}/vykjpg32.dll
  vykbmp32.dll ${BIN}/vykbmp32.dll
  vykgif32.dll ${BIN}/vykgif32.dll
  vykpcx32.dll ${BIN}/vykpcx32.dll
  vyktga32.dll ${BIN}/vyktga32.dll
  qorb.exe ${BIN}/qorb.exe
  QORB.QRZ ${BIN}/QORB.QRZ
  QORB.QRP ${BIN}/QORB.QRP
  TINTRA.TIP ${BIN}/TINTRA.TIP
  KORVUNIN.EXE ${BIN}/korvunin.exe
  korvuddl.exe ${BIN}/korvuddl.exe
  vanzol.exe ${BIN}/vanzol.exe
  VANZOL.BMP ${FILES}/VANZOL.BMP
  Whatsnew.Doc ${FILES}/Whatsnew.Doc
  EXAMPLE.JPG ${FILES}/EXAMPLE.JPG
  document.icn ${FILES}/document.icn)

set(list "")
set(stamp "")
string(TIMESTAMP today "%Y-%m-%d")
string(APPEND stamp "${today}\n")
macro(add_member name path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "The installer's archive needs ${path}, which the build has not made.")
  endif()
  file(TIMESTAMP "${path}" time "%Y%m%d%H%M%S")
  file(SIZE "${path}" size)
  string(APPEND list "${name}\t${path}\n")
  string(APPEND stamp "${name} ${path} ${size} ${time}\n")
endmacro()

while(required)
  list(POP_FRONT required name path)
  add_member(${name} ${path})
endwhile()

# Whatever else the build holds: themes, help pages and their pictures, colour tables, texture and matrix
# groups (whichever of them the build has made).
file(GLOB themes "${BIN}/theme/THEME_*.dll")
file(GLOB pages "${BIN}/html/*")
file(GLOB data "${BIN}/*")
list(SORT themes)
list(SORT pages)
list(SORT data)
if(NOT themes)
  message(FATAL_ERROR "The installer's archive needs a theme library in ${BIN}/theme.")
endif()
foreach(path ${themes})
  get_filename_component(name "${path}" NAME)
  add_member(${name} ${path})
endforeach()
set(havepage FALSE)
foreach(path ${pages})
  get_filename_component(name "${path}" NAME)
  string(TOLOWER "${name}" lower)
  if(lower MATCHES "\\.htm$" OR lower MATCHES "^html.*\\.(gif|jpg|png)$")
    add_member(${name} ${path})
    set(havepage TRUE)
  endif()
endforeach()
if(NOT havepage)
  message(FATAL_ERROR "The installer's archive needs the help pages in ${BIN}/html.")
endif()
foreach(path ${data})
  get_filename_component(name "${path}" NAME)
  string(TOLOWER "${name}" lower)
  if(NOT IS_DIRECTORY "${path}" AND lower MATCHES "\\.(ccl|fft|mtx)$")
    add_member(${name} ${path})
  endif()
endforeach()

# Nothing changed since the last archive: keep it (and so the installer) as it is.
set(stampfile "${OUT}/payload.stamp")
if(EXISTS "${stampfile}" AND EXISTS "${OUT}/payload.zip" AND EXISTS "${OUT}/payloadinfo.h")
  file(READ "${stampfile}" previous)
  if(previous STREQUAL stamp)
    return()
  endif()
endif()

# The host tool, built here when the native build does not have it yet.
set(mkpayload "${HOST}/mkpayload")
if(NOT EXISTS "${mkpayload}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${HOSTSOURCE}" -B "${HOST}" -G Ninja -DCMAKE_BUILD_TYPE=Release
                  RESULT_VARIABLE failed)
  if(NOT failed)
    execute_process(COMMAND ${CMAKE_COMMAND} --build "${HOST}" --target mkpayload RESULT_VARIABLE failed)
  endif()
  if(failed OR NOT EXISTS "${mkpayload}")
    message(FATAL_ERROR "The host tool mkpayload could not be built in ${HOST}.")
  endif()
endif()

file(WRITE "${OUT}/payload.list.new" "${list}")
execute_process(COMMAND "${mkpayload}" -o "${OUT}/payload.zip.new" -l "${OUT}/payload.list.new"
                        --header "${OUT}/payloadinfo.h.new" --time "${today} 12:00:00"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "mkpayload could not write the installer's archive.")
endif()
foreach(f payload.zip payloadinfo.h payload.list)
  file(COPY_FILE "${OUT}/${f}.new" "${OUT}/${f}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT}/${f}.new")
endforeach()
file(WRITE "${stampfile}" "${stamp}")
