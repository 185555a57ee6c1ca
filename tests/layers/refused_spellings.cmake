# Runs the build's layer check on the tree beside this file, with the include
# directories the client and the UI are built with (the tree's in place of
# src/), and expects every climbing file named with what it reaches, and none
# of the files that keep to their layers.
#   cmake -DCHECK=... -DTREE=... -DQT_ROOT=... -DQT_CLIENT=... -DQT_UI=... -P refused_spellings.cmake
execute_process(
  COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${TREE} -DQT_ROOT=${QT_ROOT}
          "-DCLIENT_INCLUDES=${TREE}/client|${QT_CLIENT}"
          "-DUI_INCLUDES=${TREE}|${TREE}/client|${QT_UI}"
          -P "${CHECK}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)

# The file, then what the check must say it reaches.
set(refused
  "client/models/climbs_relative.cpp|reaches src/widgets/theme.h"
  "client/models/sees_widgets.cpp|reaches src/widgets/theme.h, not on its include path"
  "client/models/qt_widgets_by_root.cpp|reaches Qt's QtWidgets"
  "client/models/qt_gui_by_root.cpp|reaches Qt's QtGui"
  "client/models/qt_widgets_bare.cpp|reaches Qt's QtWidgets, not on its include path"
  "platform/climbs_spaced.h|reaches src/widgets/theme.h"
  "widgets/climbs_relative.cpp|reaches src/pages/record_page.h"
  "widgets/climbs_angled.cpp|reaches src/pages/record_page.h"
  "widgets/climbs_spaced.cpp|reaches src/pages/record_page.h"
  "widgets/climbs_indented.cpp|reaches src/pages/record_page.h"
  "widgets/climbs_by_macro.cpp|an include by macro"
  "pages/climbs_to_app.cpp|reaches src/app/my_app.h"
  "modules/climbs_to_pages.cpp|reaches src/pages/record_page.h")
set(passed client/models/fine.cpp widgets/fine.cpp pages/fine.cpp app/fine.cpp modules/fine.cpp)

set(faults "")
if(rc EQUAL 0)
  string(APPEND faults "the check passed\n")
endif()
foreach(entry IN LISTS refused)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 said)
  string(FIND "${out}" "src/${file}: " at)
  if(at EQUAL -1)
    string(APPEND faults "not refused: src/${file}\n")
    continue()
  endif()
  string(SUBSTRING "${out}" ${at} -1 rest)
  string(REGEX MATCH "^[^\n]*" line "${rest}")
  string(FIND "${line}" "${said}" found)
  if(found EQUAL -1)
    string(APPEND faults "src/${file}: expected \"${said}\", got \"${line}\"\n")
  endif()
endforeach()
foreach(file IN LISTS passed)
  string(FIND "${out}" "src/${file}:" at)
  if(NOT at EQUAL -1)
    string(APPEND faults "refused though it keeps to its layer: src/${file}\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}The check said:\n${out}")
endif()
message(STATUS "every climbing spelling refused by file")
