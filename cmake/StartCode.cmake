# The functions the start runs, linked side by side at the front of the
# program's code. The system maps an executable's code as it first runs, 64 kB
# around each page it reaches: the start's 350 kB of functions, spread over the
# whole program, had it map and keep 2 MB of code. Each function is compiled
# into a section of its own (-ffunction-sections), and a linker script puts the
# sections named in cmake/start-functions.txt (recorded by
# scripts/record-start-functions.sh) first; a function missing from the list
# (new, or renamed since) is linked where it would be anyway. Only where the
# toolchain takes such a script (GNU ld or lld on ELF); elsewhere nothing changes.
# tests/scripts/start_code_first.sh checks the linked files.
set(SORVINA_START_FUNCTIONS "${PROJECT_SOURCE_DIR}/cmake/start-functions.txt")
set(SORVINA_START_SCRIPT "${CMAKE_BINARY_DIR}/start-code.ld")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${SORVINA_START_FUNCTIONS}")

# Off for the build that records the list: valgrind places the code of
# sections linked ahead of .text in no object.
option(SORVINA_GROUP_START_CODE "Link the start's functions side by side" ON)
set(SORVINA_START_CODE OFF)
if(SORVINA_GROUP_START_CODE AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF"
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND EXISTS "${SORVINA_START_FUNCTIONS}")
  file(STRINGS "${SORVINA_START_FUNCTIONS}" _functions REGEX "^[A-Za-z_][A-Za-z0-9_.$]*$")
  # The C runtime's start files come first: their code (_start, the
  # constructors' runner) lies in plain .text sections, named after no function.
  set(_script "SECTIONS\n{\n  .text.sorvina_start :\n  {\n    *crt1.o(.text)\n    *crtbeginS.o(.text)\n")
  foreach(fn IN LISTS _functions)
    # A function's own section, or the static constructors' under .text.startup.
    string(APPEND _script "    *(.text.${fn} .text.startup.${fn})\n")
  endforeach()
  string(APPEND _script "  }\n}\nINSERT BEFORE .text;\n")
  file(CONFIGURE OUTPUT "${SORVINA_START_SCRIPT}" CONTENT "${_script}" @ONLY)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-T,${SORVINA_START_SCRIPT}" SORVINA_HAS_START_SCRIPT)
  if(SORVINA_HAS_START_SCRIPT)
    set(SORVINA_START_CODE ON)
  endif()
endif()

# Compiles a target's functions each into a section of its own and, where the
# target is linked (a program, a shared library), links the start's first.
function(sorvina_start_code_first target)
  if(NOT SORVINA_START_CODE)
    return()
  endif()
  target_compile_options(${target} PRIVATE -ffunction-sections)
  get_target_property(_type ${target} TYPE)
  if(NOT _type STREQUAL "STATIC_LIBRARY")
    target_link_options(${target} PRIVATE "LINKER:-T,${SORVINA_START_SCRIPT}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${SORVINA_START_SCRIPT}")
  endif()
endfunction()
