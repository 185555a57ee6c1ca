#!/usr/bin/env bash
# scripts/run.sh on a port of its own: every setting that points at a local
# backend goes with it to that port, its path kept (the support chat, the guide,
# the app-store page, the logo and the web site, not only the API), whether the
# build or the environment set it there; a setting that points elsewhere is
# left as it is.
#   $1  scripts/run.sh
#   $2  the build folder holding tools/localbackend/sorvina-localbackend and
#       the settings it was built with
set -uo pipefail
script=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/script_support.sh"

# The stand-in program notes the settings it was given.
cat >"$work/program" <<'PROGRAM'
#!/usr/bin/env bash
env | grep '^SORVINA_' >"$STAND_IN_MARK"
PROGRAM
chmod +x "$work/program"

# A port the system picks, freed again (run.sh's own "0" would leave the
# settings no port to compare with): a local backend's, which then ends.
"$build/tools/localbackend/sorvina-localbackend" --port 0 >"$work/first" 2>&1 &
first=$!
deadline=$((SECONDS + bound))
port=""
while [ -z "$port" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$first" 2>/dev/null; do
  port=$(sed -n 's|^Sorvina local backend: http://127\.0\.0\.1:\([0-9]*\)/$|\1|p' "$work/first")
  [ -n "$port" ] || sleep 0.1
done
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null
if [ -z "$port" ]; then
  fail "no port was found"
  cat "$work/first"
  finish
fi
STAND_IN_MARK="$work/settings" SORVINA_LOCAL_PORT="$port" SORVINA_BUILD_DIR="$build" \
  SORVINA_RUN_NO_BUILD=1 SORVINA_RUN_PROGRAM="$work/program" \
  SORVINA_GUIDE_URL="http://127.0.0.1:8787/panduan-lain/" \
  SORVINA_WEBSITE_URL="https://toko.example/" \
  timeout "$bound" "$script" >"$work/output" 2>&1 </dev/null
status=$?
[ "$status" -eq 0 ] || fail "run.sh exited with $status"
wait_for_file "$work/settings" || {
  fail "the program never started"
  cat "$work/output"
  finish
}
given() {
  sed -n "s|^$1=||p" "$work/settings"
}

# As built: each setting whose compiled address is a local backend's.
defaults="$build/src/generated/settings_defaults.h"
[ -r "$defaults" ] || fail "no settings of the build at $defaults"
checked=0
while IFS= read -r line; do
  if [[ $line =~ ^#define\ (SORVINA_[A-Z_]+)_DEFAULT\ R\"sorvina\(http://127\.0\.0\.1:[0-9]+/(.*)\)sorvina\"$ ]]; then
    name=${BASH_REMATCH[1]}
    case $name in
      SORVINA_GUIDE_URL | SORVINA_WEBSITE_URL) continue ;;  # set by the environment here
    esac
    expected="http://127.0.0.1:$port/${BASH_REMATCH[2]}"
    [ "$(given "$name")" = "$expected" ] || fail "$name: '$(given "$name")', not '$expected'"
    checked=$((checked + 1))
  fi
done <"$defaults"
# The API's three and at least the support chat, the app-store page and the logo.
[ "$checked" -ge 6 ] || fail "only $checked settings of the build point at a local backend"
chat=$(given SORVINA_SUPPORT_CHAT_URL)
[[ $chat == "http://127.0.0.1:$port/web/chat?"* ]] || fail "the support chat is at '$chat'"

# As set in the environment.
[ "$(given SORVINA_GUIDE_URL)" = "http://127.0.0.1:$port/panduan-lain/" ] ||
  fail "the guide is at '$(given SORVINA_GUIDE_URL)'"
[ "$(given SORVINA_WEBSITE_URL)" = "https://toko.example/" ] ||
  fail "the web site is at '$(given SORVINA_WEBSITE_URL)'"
# No other port is left anywhere.
if grep -E '127\.0\.0\.1:[0-9]+' "$work/settings" | grep -v "127\.0\.0\.1:$port/"; then
  fail "a setting keeps another port"
fi

finish "every local setting on port $port"
