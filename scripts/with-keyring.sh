#!/usr/bin/env bash
# Runs a command in a private session: a fresh HOME and XDG_RUNTIME_DIR, its own
# D-Bus session bus, and an unlocked GNOME keyring serving the Secret Service,
# so the program and its tests use a real keychain and never the user's own.
# The session's folder holds the stored sign-in secrets: it is removed when the
# session ends, however it ends (exit, failure, Ctrl+C, SIGTERM, SIGHUP).
# The person's own files stay where they are: the session's user folders
# (user-dirs.dirs) name the person's documents and pictures, so the program's
# file dialogs start there and its exports are kept. Tests read their folders
# in the toolkit's test mode, which ignores that file.
set -euo pipefail

# A user folder as the person's desktop names it (XDG_<name>_DIR in their
# user-dirs.dirs), else the toolkit's default when it exists, else their home.
person_dir() {
  local name=$1 fallback=$2 config line value=""
  config="${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs"
  if [ -r "$config" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
      if [[ $line =~ ^XDG_${name}_DIR=\"(.*)\"$ ]]; then
        value=${BASH_REMATCH[1]}
      fi
    done <"$config"
  fi
  value=${value/#\$HOME/$HOME}
  if [ -n "$value" ] && [ -d "$value" ]; then
    printf '%s' "$value"
  elif [ -d "$HOME/$fallback" ]; then
    printf '%s' "$HOME/$fallback"
  else
    printf '%s' "$HOME"
  fi
}

person_dirs=""
if [ -n "${HOME:-}" ] && [ -d "$HOME" ]; then
  for entry in DOCUMENTS:Documents PICTURES:Pictures; do
    dir=$(person_dir "${entry%%:*}" "${entry#*:}")
    # The file's format has no escapes: a name it cannot hold is left out.
    if [[ $dir != *[$'"\n\\']* ]]; then
      person_dirs+="XDG_${entry%%:*}_DIR=\"$dir\""$'\n'
    fi
  done
fi

sandbox=$(mktemp -d "${TMPDIR:-/tmp}/sorvina-session.XXXXXX")
session=""

# Ends what still runs in the session: the command and the bus (their parent,
# dbus-run-session, then stops the bus and returns).
end_session() {
  local signal=$1
  if [ -n "$session" ] && kill -0 "$session" 2>/dev/null; then
    pkill "-$signal" -P "$session" 2>/dev/null || true
    wait "$session" 2>/dev/null || true
  fi
}

on_signal() {
  local signal=$1 code=$2
  trap '' INT TERM HUP
  end_session "$signal"
  exit "$code"
}

# The keyring daemon outlives the bus: it and whatever else the session left
# running are found by the session's own folder in their environment.
end_leftovers() {
  local entry pid variable
  for entry in /proc/[0-9]*/environ; do
    pid=${entry#/proc/}
    pid=${pid%/environ}
    [ "$pid" != "$$" ] || continue
    while IFS= read -r -d '' variable; do
      if [ "$variable" = "XDG_RUNTIME_DIR=$sandbox/runtime" ]; then
        kill "$pid" 2>/dev/null || true
        break
      fi
    done 2>/dev/null <"$entry" || true
  done
}

trap 'end_session TERM; end_leftovers; rm -rf "$sandbox"' EXIT
trap 'on_signal INT 130' INT
trap 'on_signal TERM 143' TERM
trap 'on_signal HUP 129' HUP

mkdir -p "$sandbox/home/.config" "$sandbox/runtime"
chmod 700 "$sandbox/runtime"
printf '%s' "$person_dirs" >"$sandbox/home/.config/user-dirs.dirs"

export HOME="$sandbox/home"
export XDG_RUNTIME_DIR="$sandbox/runtime"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"

# Started in the background so that this shell can react to a signal while the
# command runs (a foreground child holds back the traps until it ends); Ctrl+C
# still reaches the command, which a background job would otherwise ignore.
# The keyring password only protects this throw-away keyring.
(
  trap - INT QUIT TERM HUP EXIT
  exec dbus-run-session -- bash -c '
    set -euo pipefail
    eval "$(printf "%s" "sorvina-session" | gnome-keyring-daemon --unlock --components=secrets)"
    export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true
    exec "$@"
  ' sorvina-session "$@"
) <&0 &
session=$!
# A trapped signal ends the wait early; the trap then ends the session.
status=0
wait "$session" || status=$?
session=""
exit "$status"
