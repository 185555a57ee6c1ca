# The support libraries of the tests, and of the benchmarks that drive the
# program's real screens: included by tests/CMakeLists.txt, and by
# bench/CMakeLists.txt where the tests are not built, so that every benchmark is
# built wherever the benchmarks are. Its settings are set in the including
# directory.
set(_sorvina_support ${PROJECT_SOURCE_DIR}/tests/support)
# The client's alone: the backend, the client pointed at it, sign-in.
set(_client_support client_support.cpp client_support.h client_test.cpp client_test.h)
list(TRANSFORM _client_support PREPEND ${_sorvina_support}/)
add_library(sorvina_clientsupport STATIC ${_client_support})
target_include_directories(sorvina_clientsupport PUBLIC ${_sorvina_support})
target_link_libraries(sorvina_clientsupport PUBLIC sorvina_client localbackend Qt6::Test)
set(_test_support
  test_support.cpp test_support.h
  app_test.cpp app_test.h deletion_held.h
  sale_test.cpp sale_test.h
  fakes.cpp fakes.h
  xls_writer.cpp xls_writer.h
  escpos_decoder.cpp escpos_decoder.h
  stand_in_screen.cpp stand_in_screen.h
  form_server.cpp form_server.h
  json_of.h log_capture.h backend_replies.h)
list(TRANSFORM _test_support PREPEND ${_sorvina_support}/)
add_library(sorvina_testsupport STATIC ${_test_support})
target_include_directories(sorvina_testsupport PUBLIC ${_sorvina_support})
# zlib: the form server writes compressed bodies as it sends them.
find_package(ZLIB REQUIRED)
target_link_libraries(sorvina_testsupport PUBLIC sorvina_clientsupport sorvina_core
                      PRIVATE ZLIB::ZLIB)
# The one time limit of every test: ctest's limit of a program and QtTest's own
# watchdog of a single test function (5 minutes by default, which a slow function
# reached on a loaded machine while ctest still waited). Under the sanitizers on
# two busy cores a whole program can take minutes. A backend slowed on purpose
# (SORVINA_BACKEND_LATENCY_MS) adds its delay to every request a program makes,
# so the limit grows by that delay for each request a program may make: ctest's
# from the delay set when the tree is configured (scripts/test.sh configures on
# every run), the watchdog's from the delay the program runs with, both by
# support/test_wait.h's rule.
set(SORVINA_TEST_TIMEOUT 900 CACHE STRING "Seconds a test program may run against a backend at full speed")
set(SORVINA_TEST_REQUESTS 1000)
set(_latency "$ENV{SORVINA_BACKEND_LATENCY_MS}")
if(NOT _latency MATCHES "^[0-9]+$")
  set(_latency 0)
endif()
math(EXPR SORVINA_TEST_LIMIT "${SORVINA_TEST_TIMEOUT} + ${SORVINA_TEST_REQUESTS} * ${_latency} / 1000")
set(SORVINA_TEST_LIMIT_DEFINITIONS
  SORVINA_TEST_TIMEOUT_S=${SORVINA_TEST_TIMEOUT} SORVINA_TEST_REQUESTS=${SORVINA_TEST_REQUESTS})
# The one wait of a test for a condition (support/test_wait.h), the same in every
# test program: every source of one is compiled with that header, so that none
# keeps QtTest's five seconds by missing an include.
set(SORVINA_TEST_WAIT 120 CACHE STRING "Seconds a test waits for a condition before it fails")
math(EXPR SORVINA_TEST_WAIT_MS "${SORVINA_TEST_WAIT} * 1000")
target_compile_definitions(sorvina_clientsupport PUBLIC SORVINA_TEST_WAIT_MS=${SORVINA_TEST_WAIT_MS}
  ${SORVINA_TEST_LIMIT_DEFINITIONS})
set(SORVINA_TEST_WAIT_HEADER ${_sorvina_support}/test_wait.h)
if(MSVC)
  set(SORVINA_TEST_WAIT_INCLUDE "/FI${SORVINA_TEST_WAIT_HEADER}")
else()
  set(SORVINA_TEST_WAIT_INCLUDE "SHELL:-include ${SORVINA_TEST_WAIT_HEADER}")
endif()
foreach(support sorvina_clientsupport sorvina_testsupport)
  target_compile_options(${support} PRIVATE "${SORVINA_TEST_WAIT_INCLUDE}")
endforeach()

