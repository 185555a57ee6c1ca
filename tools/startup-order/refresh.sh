#!/usr/bin/env bash
# Rewrites src/modules/app/startup_order.ld: the functions of the "app" module
# that run from its load to the dashboard of a signed-in store, as the module's
# first code. Run it on an optimised build (Release or RelWithDebInfo) after
# the start-up path changed much; a stale list still links, it only packs less.
#   tools/startup-order/refresh.sh [build-dir]      (default: build-rel)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-rel}" && pwd)
out="$root/src/modules/app/startup_order.ld"
profile=$(mktemp -d)
trap '[ -n "${KEEP_PROFILE:-}" ] || rm -rf "$profile"' EXIT

command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
cmake --build "$build" --target bench_start bench_start_app bench_bare_window sorvina_app
# The start-up benchmark signs in, then runs the program under the tool to the
# dashboard, waits there for every reply still in flight, and ends it: twice
# (its first pair of runs warms the cache), and the functions of both count.
(cd "$build/bench" && QT_QPA_PLATFORM=offscreen SORVINA_BENCH_SETTLE_MS=15000 \
  SORVINA_BENCH_WRAP="valgrind --tool=callgrind --demangle=no --callgrind-out-file=$profile/run.%p" \
  "$root/scripts/with-keyring.sh" ./bench_start --runs 1 >/dev/null)

perl "$(dirname "$0")/ordering_script.pl" sorvina_app "$profile"/run.* > "$out.new"
mv "$out.new" "$out"
echo "$(grep -c '^ *\*(' "$out") functions written to $out"
