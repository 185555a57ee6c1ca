#!/usr/bin/env bash
# scripts/run.sh starts the program only against its own local backend: with the
# port taken by another server it stops, names the port and never starts the
# program (whose sign-in would go to that server); with the port free the
# program starts against the backend on that port.
#   $1  scripts/run.sh
#   $2  the build folder holding tools/localbackend/sorvina-localbackend
set -uo pipefail
script=$1
build=$2
work=$(mktemp -d)
other=""
trap 'if [ -n "$other" ]; then kill "$other" 2>/dev/null; wait "$other"; fi; rm -rf "$work"' EXIT
source "$(dirname "$0")/script_support.sh"

# The stand-in program notes where it was sent and that it ran.
cat >"$work/program" <<'PROGRAM'
#!/usr/bin/env bash
echo "$SORVINA_BASEURL" >"$STAND_IN_MARK"
PROGRAM
chmod +x "$work/program"

run_script() {
  STAND_IN_MARK="$work/started" SORVINA_LOCAL_PORT="$1" SORVINA_BUILD_DIR="$build" \
    SORVINA_RUN_NO_BUILD=1 SORVINA_RUN_PROGRAM="$work/program" \
    timeout "$bound" "$script" >"$work/output" 2>&1 </dev/null
}

# Another server takes a port: here another local backend, on a port the system picks.
"$build/tools/localbackend/sorvina-localbackend" --port 0 >"$work/other" 2>&1 &
other=$!
deadline=$((SECONDS + bound))
port=""
while [ -z "$port" ]; do
  port=$(sed -n 's|^Sorvina local backend: http://127\.0\.0\.1:\([0-9]*\)/$|\1|p' "$work/other")
  if [ -z "$port" ] && { [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$other" 2>/dev/null; }; then
    echo "FAIL: the other server did not start"
    cat "$work/other"
    exit 1
  fi
  [ -n "$port" ] || sleep 0.1
done

# The port is taken.
run_script "$port"
status=$?
[ "$status" -ne 0 ] || fail "port taken: run.sh exited with success"
[ "$status" -ne 124 ] || fail "port taken: run.sh did not end"
grep -q "127.0.0.1:$port" "$work/output" || fail "port taken: no message naming port $port"
[ ! -e "$work/started" ] || fail "port taken: the program started against $(cat "$work/started")"
echo "--- port $port taken:"
cat "$work/output"

# The port is free again.
kill "$other"
wait "$other"
other=""
run_script "$port"
status=$?
[ "$status" -eq 0 ] || fail "port free: run.sh exited with $status"
if [ -e "$work/started" ]; then
  [ "$(cat "$work/started")" = "http://127.0.0.1:$port/app/v1/" ] ||
    fail "port free: the program was sent to $(cat "$work/started")"
else
  fail "port free: the program never started"
fi
echo "--- port $port free:"
cat "$work/output"

finish
