#!/usr/bin/env bash
# The private session's folder holds the stored sign-in secrets: however the
# session ends, nothing of it may stay in the temporary folder, and the command
# run in it must have ended.
#   $1  scripts/with-keyring.sh
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/script_support.sh"

# Checks that a case left nothing behind in its temporary folder.
check_left() {
  local name=$1 tmp=$2 left
  left=$(find "$tmp" -mindepth 1 -maxdepth 1 -printf '%f ')
  if [ -n "$left" ]; then
    fail "$name: left in the temporary folder: $left"
    rm -rf "$tmp"/*
  fi
}

# Ending by itself, with success and with failure: the exit status is the command's.
for case in "0:exits" "3:fails"; do
  code=${case%%:*}
  name=${case#*:}
  tmp="$work/$name"
  mkdir "$tmp"
  # The command stores a secret, as a sign-in does, so the keyring holds it on disk.
  TMPDIR="$tmp" "$script" bash -c \
    'printf secret | secret-tool store --label sign-in app sorvina && exit "$1"' _ "$code" \
    </dev/null >/dev/null 2>&1
  status=$?
  [ "$status" -eq "$code" ] || fail "$name: exit status $status, expected $code"
  check_left "$name" "$tmp"
done

# Ended from outside while the command runs: a signal to the script alone (kill,
# a service manager) or Ctrl+C to the whole terminal group.
for case in "TERM:script:143" "HUP:script:129" "INT:script:130" "INT:group:130"; do
  IFS=: read -r signal target code <<<"$case"
  name="$signal to the $target"
  tmp="$work/$signal-$target"
  mkdir "$tmp"
  set -m  # the session gets its own process group, as a terminal's job does
  TMPDIR="$tmp" "$script" bash -c \
    'printf secret | secret-tool store --label sign-in app sorvina; echo $$ >"$1.tmp"; mv "$1.tmp" "$1"; exec sleep 600' \
    _ "$work/command-pid" </dev/null >/dev/null 2>&1 &
  session=$!
  set +m
  if ! wait_for_file "$work/command-pid"; then
    fail "$name: the command never started"
    kill "$session" 2>/dev/null
    wait "$session"
    continue
  fi
  command_pid=$(cat "$work/command-pid")
  rm -f "$work/command-pid"
  if [ "$target" = group ]; then
    kill "-$signal" -- "-$session"
  else
    kill "-$signal" "$session"
  fi
  if ! wait_until_not exists "$session"; then
    fail "$name: the script did not end"
    kill -KILL -- "-$session" 2>/dev/null
  fi
  wait "$session"
  status=$?
  [ "$status" -eq "$code" ] || fail "$name: exit status $status, expected $code"
  if runs "$command_pid"; then
    fail "$name: the command still runs"
    kill -KILL "$command_pid" 2>/dev/null
  fi
  check_left "$name" "$tmp"
done

finish "every way of ending the session left nothing behind"
