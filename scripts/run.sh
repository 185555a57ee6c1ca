#!/usr/bin/env bash
# Builds the program and the local backend, starts the backend with its demo
# data on 127.0.0.1:8787 and runs Sorvina against it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${SORVINA_BUILD_DIR:-$root/build}"
port="${SORVINA_LOCAL_PORT:-8787}"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSORVINA_BUILD_TESTS=OFF -DSORVINA_BUILD_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target sorvina sorvina-localbackend

"$build/tools/localbackend/sorvina-localbackend" --port "$port" &
backend=$!
trap 'kill "$backend" 2>/dev/null || true' EXIT

local_root="http://127.0.0.1:$port/"
export SORVINA_BASEURL="${local_root}app/v1/"
export SORVINA_BASEURLTOKEN="$local_root"
export SORVINA_BASEURLIMAGE="$local_root"
"$build/src/sorvina" "$@"
