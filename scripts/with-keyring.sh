#!/usr/bin/env bash
# Runs a command in a private session: a fresh HOME and XDG_RUNTIME_DIR, its own
# D-Bus session bus, and an unlocked GNOME keyring serving the Secret Service,
# so the program and its tests use a real keychain and never the user's own.
set -euo pipefail

sandbox=$(mktemp -d "${TMPDIR:-/tmp}/sorvina-session.XXXXXX")
trap 'rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox/home" "$sandbox/runtime"
chmod 700 "$sandbox/runtime"

export HOME="$sandbox/home"
export XDG_RUNTIME_DIR="$sandbox/runtime"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"

# The keyring password only protects this throw-away keyring.
exec dbus-run-session -- bash -c '
  set -euo pipefail
  eval "$(printf "%s" "sorvina-session" | gnome-keyring-daemon --unlock --components=secrets)"
  export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true
  exec "$@"
' sorvina-session "$@"
