#!/usr/bin/env bash
# Records the program's functions that its start runs (to the dashboard of a
# signed-in store and to the chooser signed out), as bench_start runs them
# under callgrind, into cmake/start-functions.txt: the optimised builds link
# them side by side at the front of the program's code (cmake/StartCode.cmake).
# Run it again when bench_start's figure for the executable's own pages grows.
# Needs valgrind and xvfb-run; builds its own Release build with benchmarks
# (SORVINA_RECORD_BUILD_DIR, default build-record).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${SORVINA_RECORD_BUILD_DIR:-$root/build-record}"
for tool in valgrind xvfb-run; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSORVINA_BUILD_TESTS=OFF -DSORVINA_BUILD_BENCH=ON -DSORVINA_GROUP_START_CODE=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_start bench_start_app bench_bare_window

runs=$(mktemp -d)
trap 'rm -rf "$runs"' EXIT
# The program's twin runs under callgrind; the figures of this run mean nothing.
SORVINA_BENCH_WRAP="valgrind --tool=callgrind --compress-strings=no --compress-pos=no \
--demangle=no --callgrind-out-file=$runs/cg.%p" \
  xvfb-run -a -s "-screen 0 2600x1000x24" "$root/scripts/with-keyring.sh" \
  "$build/bench/bench_start" --runs 1 >"$runs/bench.txt" 2>&1 || true
ls "$runs"/cg.* >/dev/null 2>&1 || { cat "$runs/bench.txt" >&2; exit 1; }

# Every function of the executable that ran, once, sorted (a new recording's
# diff shows what changed; their order inside the group matters not);
# callgrind's marks of recursion ('2) dropped, unnamed code left out. A
# constructor or destructor is named as it was called (the complete object's,
# C1/D1), while its code lies in a section named after the base object's
# (C2/D2), which the complete object's name only aliases: both are listed.
list="$root/cmake/start-functions.txt"
{
  echo "# The program's functions its start runs, linked side by side (cmake/StartCode.cmake)."
  echo "# Recorded by scripts/record-start-functions.sh; do not edit by hand."
  awk -v exe="$(readlink -f "$build/bench/bench_start_app")" '
    /^ob=/ { ours = (substr($0, 4) == exe); next }
    /^fn=/ && ours {
      name = substr($0, 4); sub(/\047[0-9]+$/, "", name)
      if (name !~ /^[A-Za-z_][A-Za-z0-9_.$]*$/) next
      base = name; gsub(/C1E/, "C2E", base); gsub(/C1I/, "C2I", base); gsub(/D1E/, "D2E", base)
      if (!(name in seen)) { seen[name] = 1; print name }
      if (!(base in seen)) { seen[base] = 1; print base }
    }' "$runs"/cg.* | LC_ALL=C sort
} >"$list"
echo "$(grep -vc '^#' "$list") functions in $list"
