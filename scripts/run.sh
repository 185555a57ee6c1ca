#!/usr/bin/env bash
# Builds the program and the local backend, starts the backend with its demo
# data on 127.0.0.1:8787 and runs Sorvina against it. The program starts only
# once that backend listens on the port: were the port another server's, the
# sign-in would be sent to it.
#   SORVINA_LOCAL_PORT    the backend's port (8787); every setting built to point
#                         at a local backend follows it
#   SORVINA_BUILD_DIR     the build folder (build)
#   SORVINA_RUN_NO_BUILD  set to 1: install and build nothing, use what the
#                         build folder holds
#   SORVINA_RUN_PROGRAM   the program to start (the build's sorvina)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${SORVINA_BUILD_DIR:-$root/build}"
port="${SORVINA_LOCAL_PORT:-8787}"
program="${SORVINA_RUN_PROGRAM:-$build/src/sorvina}"

if [ "${SORVINA_RUN_NO_BUILD:-0}" != 1 ]; then
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSORVINA_BUILD_TESTS=OFF -DSORVINA_BUILD_BENCH=OFF
  cmake --build "$build" -j"$(nproc)" --target sorvina sorvina-localbackend
fi

# The backend prints its address once it listens, or ends when it cannot.
talk=$(mktemp -d "${TMPDIR:-/tmp}/sorvina-run.XXXXXX")
mkfifo "$talk/backend"
backend=""
trap 'if [ -n "$backend" ]; then kill "$backend" 2>/dev/null || true; fi; rm -rf "$talk"' EXIT
"$build/tools/localbackend/sorvina-localbackend" --port "$port" >"$talk/backend" &
backend=$!
exec 3<"$talk/backend"
rm -rf "$talk"

local_root=""
while IFS= read -r line <&3; do
  printf '%s\n' "$line"
  if [[ $line =~ ^Sorvina\ local\ backend:\ (http://127\.0\.0\.1:([0-9]+)/)$ ]] &&
    { [ "$port" = 0 ] || [ "${BASH_REMATCH[2]}" = "$port" ]; }; then
    local_root=${BASH_REMATCH[1]}
    break
  fi
done
if [ -z "$local_root" ]; then
  echo "run.sh: the local backend is not listening on 127.0.0.1:$port (is another server" \
    "using that port? Choose another one with SORVINA_LOCAL_PORT); Sorvina was not started." >&2
  exit 1
fi
# What the backend prints later (the mails it would send) still shows here.
cat <&3 &
exec 3<&-

export SORVINA_BASEURL="${local_root}app/v1/"
export SORVINA_BASEURLTOKEN="$local_root"
export SORVINA_BASEURLIMAGE="$local_root"
# Every other setting that points at a local backend (the support chat, the
# guide, the app-store page, the logo, the web site: as built, or as set in the
# environment) follows it to this port too, its path kept: on another port a
# link would reach no backend, or another one.
defaults="$build/src/generated/settings_defaults.h"
if [ -r "$defaults" ]; then
  built='^#define (SORVINA_[A-Z_]+)_DEFAULT R"sorvina\((.*)\)sorvina"$'
  local_address='^http://(127\.0\.0\.1|localhost):[0-9]+/(.*)$'
  while IFS= read -r line; do
    [[ $line =~ $built ]] || continue
    name=${BASH_REMATCH[1]}
    value=${!name-${BASH_REMATCH[2]}}
    if [[ $value =~ $local_address ]]; then
      export "$name=${local_root}${BASH_REMATCH[2]}"
    fi
  done <"$defaults"
else
  echo "run.sh: no $defaults: the web links keep the addresses they were built with" >&2
fi

# The program goes with the script, however the script is ended: a signal to
# the script alone (kill, a service manager, a closed session with no terminal
# to signal the whole group) reaches the program too, rather than leaving it
# running against a backend that is gone. Started in the background so that
# this shell can react to the signal while it runs (a foreground child holds
# back the traps until it ends); Ctrl+C still reaches it.
program_pid=""
on_signal() {
  local signal=$1 code=$2
  trap '' INT TERM HUP
  if [ -n "$program_pid" ]; then
    kill "-$signal" "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  exit "$code"
}
trap 'on_signal INT 130' INT
trap 'on_signal TERM 143' TERM
trap 'on_signal HUP 129' HUP
(
  trap - INT QUIT TERM HUP EXIT
  exec "$program" "$@"
) <&0 &
program_pid=$!
status=0
wait "$program_pid" || status=$?
exit "$status"
