#!/usr/bin/env bash
# scripts/run.sh run alone, with no terminal to signal the whole group (a
# service manager, a session closed from outside), and ended by TERM or HUP sent
# to the script only: the program it started ends too, and so does its backend,
# rather than the program being left running against a port nobody serves.
#   $1  scripts/run.sh
#   $2  the build folder holding tools/localbackend/sorvina-localbackend
set -uo pipefail
script=$1
build=$2
work=$(mktemp -d)
running=""
trap 'if [ -n "$running" ]; then kill -KILL "$running" 2>/dev/null; fi; rm -rf "$work"' EXIT
source "$(dirname "$0")/script_support.sh"

listens() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# The stand-in program notes where it was sent and its process id, then runs
# until it is ended, as the program does.
cat >"$work/program" <<'PROGRAM'
#!/usr/bin/env bash
echo "$SORVINA_BASEURL" >"$STAND_IN_MARK.url"
echo $$ >"$STAND_IN_MARK.tmp"
mv "$STAND_IN_MARK.tmp" "$STAND_IN_MARK"
exec sleep 600
PROGRAM
chmod +x "$work/program"

for case in "TERM:143" "HUP:129"; do
  IFS=: read -r signal code <<<"$case"
  mark="$work/started-$signal"
  STAND_IN_MARK="$mark" SORVINA_LOCAL_PORT=0 SORVINA_BUILD_DIR="$build" \
    SORVINA_RUN_NO_BUILD=1 SORVINA_RUN_PROGRAM="$work/program" \
    "$script" </dev/null >"$work/output-$signal" 2>&1 &
  running=$!
  if ! wait_for_file "$mark"; then
    fail "$signal: the program never started"
    cat "$work/output-$signal"
    kill "$running" 2>/dev/null
    wait "$running"
    running=""
    continue
  fi
  program=$(cat "$mark")
  url=$(cat "$mark.url")
  port=${url#http://127.0.0.1:}
  port=${port%%/*}
  listens "$port" || fail "$signal: no backend listens on $port while the program runs"

  kill "-$signal" "$running"
  if ! wait_until_not runs "$running"; then
    fail "$signal: the script did not end"
    kill -KILL "$running" 2>/dev/null
  fi
  wait "$running"
  status=$?
  running=""
  [ "$status" -eq "$code" ] || fail "$signal: exit status $status, expected $code"
  if ! wait_until_not runs "$program"; then
    fail "$signal: the program still runs"
    kill -KILL "$program" 2>/dev/null
  fi
  wait_until_not listens "$port" || fail "$signal: the backend still listens on $port"
  echo "--- $signal to the script:"
  cat "$work/output-$signal"
done

finish "the program and its backend end with the script"
