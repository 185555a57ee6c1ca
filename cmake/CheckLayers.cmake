# Fails when a source includes a header of a layer above its own, however the
# include is spelt: each include is resolved as the compiler resolves it (a
# quoted one beside its file first, then along the target's include
# directories in order) and the layer of the file it reaches is checked.
#   client/    (the REST client, Qt Core and Network only) reaches client/ and,
#              of Qt, QtCore and QtNetwork only: Qt's include root comes with
#              Qt Core, so <QtWidgets/QWidget> would compile there
#   platform/ under widgets/ under pages/ under app/; each reaches the client
#              and the modules' interfaces (modules/*_module.h)
#   modules/   (plugins that never link the core) reach neither pages/ nor app/
# An include the client's directories do not resolve but the UI's do (such as
# <QWidget>) is named too, though its compile fails anyway.
# Run by the build whenever a source changes, and by its test on its own tree:
#   cmake -DSOURCE_DIR=<src> -DQT_ROOT=<Qt's include root>
#         -DCLIENT_INCLUDES=<dirs, |-separated> -DUI_INCLUDES=<dirs, |-separated>
#         [-DSTAMP=<file touched when all pass>] -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.21)

foreach(var SOURCE_DIR QT_ROOT CLIENT_INCLUDES UI_INCLUDES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckLayers.cmake: ${var} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" CLIENT_INCLUDES "${CLIENT_INCLUDES}")
string(REPLACE "|" ";" UI_INCLUDES "${UI_INCLUDES}")
cmake_path(NORMAL_PATH SOURCE_DIR)
cmake_path(NORMAL_PATH QT_ROOT)
string(REGEX REPLACE "/$" "" SOURCE_DIR "${SOURCE_DIR}")
string(REGEX REPLACE "/$" "" QT_ROOT "${QT_ROOT}")

# What each layer may reach: folders of src/ and, after "Qt:", Qt's modules
# ("Qt:*" any). Files outside both (the C++ library, QCoro, RapidJSON…) are free.
set(_layers client platform widgets pages app modules)
set(_may_client client Qt:QtCore Qt:QtNetwork)
set(_may_platform client platform modules Qt:*)
set(_may_widgets client platform widgets modules Qt:*)
set(_may_pages client platform widgets pages modules Qt:*)
set(_may_app client platform widgets pages app modules Qt:*)
set(_may_modules client platform widgets modules Qt:*)

# The first folder of `path` below `root`: "" when `path` is not below it, "."
# for a file of `root` itself.
function(_first_folder_below root path out)
  set(_folder "")
  string(LENGTH "${root}/" _n)
  string(SUBSTRING "${path}" 0 ${_n} _head)
  if(_head STREQUAL "${root}/")
    string(SUBSTRING "${path}" ${_n} -1 _rest)
    string(REGEX MATCH "^[^/]+/" _top "${_rest}")
    string(REGEX REPLACE "/$" "" _folder "${_top}")
    if(_folder STREQUAL "")
      set(_folder ".")
    endif()
  endif()
  set(${out} "${_folder}" PARENT_SCOPE)
endfunction()

# The place a resolved path lies in: a folder of src/, "Qt:<module>", or "".
function(_place_of path out)
  set(place "")
  _first_folder_below("${SOURCE_DIR}" "${path}" _folder)
  if(_folder STREQUAL ".")
    set(place "src")  # a file of src/ itself (main.cpp): above every layer
  elseif(_folder)
    set(place "${_folder}")
  else()
    _first_folder_below("${QT_ROOT}" "${path}" _folder)
    if(_folder AND NOT _folder STREQUAL ".")
      set(place "Qt:${_folder}")
    endif()
  endif()
  set(${out} "${place}" PARENT_SCOPE)
endfunction()

# The file an include reaches: beside `dir` first when quoted, then along
# `roots` in order; "" when none holds it. Remembered per spelling and place.
function(_resolve dir quote spelling roots_name out)
  if(quote STREQUAL "\"")
    set(_key "${roots_name}|${dir}|${spelling}")
    set(_candidates "${dir}" ${${roots_name}})
  else()
    set(_key "${roots_name}|<${spelling}>")
    set(_candidates ${${roots_name}})
  endif()
  get_property(_known GLOBAL PROPERTY "_resolved ${_key}" SET)
  if(_known)
    get_property(_found GLOBAL PROPERTY "_resolved ${_key}")
  else()
    set(_found "")
    foreach(root IN LISTS _candidates)
      if(EXISTS "${root}/${spelling}" AND NOT IS_DIRECTORY "${root}/${spelling}")
        set(_found "${root}/${spelling}")
        cmake_path(NORMAL_PATH _found)
        break()
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY "_resolved ${_key}" "${_found}")
  endif()
  set(${out} "${_found}" PARENT_SCOPE)
endfunction()

set(_refused "")
foreach(layer IN LISTS _layers)
  file(GLOB_RECURSE _files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  list(SORT _files)
  if(layer STREQUAL "client")
    set(_roots CLIENT_INCLUDES)
  else()
    set(_roots UI_INCLUDES)
  endif()
  foreach(file IN LISTS _files)
    get_filename_component(_dir "${file}" DIRECTORY)
    file(RELATIVE_PATH _name "${SOURCE_DIR}/.." "${file}")
    # Any directive of the preprocessor naming include, spaced or indented.
    file(STRINGS "${file}" _lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS _lines)
      string(STRIP "${line}" _shown)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        # A name made by a macro cannot be followed here.
        string(APPEND _refused "  ${_name}: ${_shown} (an include by macro)\n")
        continue()
      endif()
      set(_quote "${CMAKE_MATCH_1}")
      set(_spelling "${CMAKE_MATCH_2}")
      _resolve("${_dir}" "${_quote}" "${_spelling}" ${_roots} _path)
      set(_note "")
      if(_path STREQUAL "" AND layer STREQUAL "client")
        _resolve("${_dir}" "${_quote}" "${_spelling}" UI_INCLUDES _path)
        set(_note ", not on its include path")
      endif()
      if(_path STREQUAL "")
        continue()  # a generated file (moc) or one the compile itself will miss
      endif()
      _place_of("${_path}" _place)
      if(_place STREQUAL "" OR _place IN_LIST _may_${layer})
        continue()
      endif()
      if(_place MATCHES "^Qt:" AND "Qt:*" IN_LIST _may_${layer})
        continue()
      endif()
      if(_place MATCHES "^Qt:(.*)")
        set(_what "Qt's ${CMAKE_MATCH_1}")
      else()
        file(RELATIVE_PATH _what "${SOURCE_DIR}/.." "${_path}")
      endif()
      string(APPEND _refused "  ${_name}: ${_shown} reaches ${_what}${_note}\n")
    endforeach()
  endforeach()
endforeach()

if(_refused)
  message(FATAL_ERROR "Includes that climb a layer:\n${_refused}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
