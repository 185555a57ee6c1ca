#!/usr/bin/env bash
# Runs the whole test suite several times in a row (five unless told otherwise)
# with every core kept busy by stress-ng and the in-process local backend slowed
# down, as on a loaded CI machine. Every run must pass. Not part of CI: it takes
# a while. Extra arguments go to ctest.
#   SORVINA_STRESS_RUNS          runs in a row (5)
#   SORVINA_BACKEND_LATENCY_MS   delay of every backend reply (40)
#   SORVINA_TEST_BUILD_DIR       the sanitizer build to use (build-test)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${SORVINA_TEST_BUILD_DIR:-$root/build-test}"
runs="${SORVINA_STRESS_RUNS:-5}"
cores=$(nproc)

if ! command -v stress-ng >/dev/null; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  # A fresh machine has no package lists yet.
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends stress-ng
fi

if [ -z "${SORVINA_TEST_BUILD_DIR:-}" ]; then
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSORVINA_SANITIZE=ON \
    -DSORVINA_BUILD_TESTS=ON -DSORVINA_BUILD_BENCH=ON
  cmake --build "$build" -j"$cores"
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SORVINA_BACKEND_LATENCY_MS="${SORVINA_BACKEND_LATENCY_MS:-40}"

# One CPU hog per core, for as long as the runs take.
stress-ng --cpu "$cores" --cpu-load 100 --quiet &
hog=$!
trap 'kill "$hog" 2>/dev/null || true; wait "$hog" 2>/dev/null || true' EXIT

failed=0
for run in $(seq 1 "$runs"); do
  start=$(date +%s)
  if "$root/scripts/with-keyring.sh" ctest --test-dir "$build" --output-on-failure \
    -j"$cores" "$@"; then
    echo "stress run $run/$runs: passed in $(($(date +%s) - start)) s (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  else
    echo "stress run $run/$runs: FAILED after $(($(date +%s) - start)) s (load average $(cut -d' ' -f1-3 /proc/loadavg))"
    failed=$((failed + 1))
  fi
done
echo "stress runs: $((runs - failed)) of $runs passed (cores: $cores, backend latency: ${SORVINA_BACKEND_LATENCY_MS} ms)"
[ "$failed" -eq 0 ]
