#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test headless against the in-process local backend and a real keychain.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${SORVINA_TEST_BUILD_DIR:-$root/build-test}"

# Awaiting a temporary task miscompiles with GCC 12 (see DEVELOPERS.md).
find "$root/src" -name '*.cpp' -o -name '*.h' | sort | xargs perl "$root/scripts/check-co-await.pl"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSORVINA_SANITIZE=ON \
  -DSORVINA_BUILD_TESTS=ON -DSORVINA_BUILD_BENCH=ON
cmake --build "$build" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
# Leaks inside system libraries the program cannot free; never the program's own.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Each test carries its own time limit (SORVINA_TEST_TIMEOUT in tests/CMakeLists.txt),
# raised by the configure step above for a slowed backend (SORVINA_BACKEND_LATENCY_MS).
"$root/scripts/with-keyring.sh" ctest --test-dir "$build" --output-on-failure \
  -j"$(nproc)" "$@"
