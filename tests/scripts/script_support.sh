# What the scripts' tests share: sourced, never run. Sets `bound` (seconds a
# wait may take) and `failures`, and gives the waits and the verdict.

bound=${SORVINA_SCRIPT_TEST_WAIT_S:-120}
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Waits until a file exists, at most the bound.
wait_for_file() {
  local deadline=$((SECONDS + bound))
  while [ ! -e "$1" ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      return 1
    fi
    sleep 0.1
  done
}

# Waits until a check (a command and its arguments) fails, at most the bound.
wait_until_not() {
  local deadline=$((SECONDS + bound))
  while "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      return 1
    fi
    sleep 0.1
  done
}

# Whether a process runs (one that ended but is not yet reaped does not).
runs() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# Whether a process exists, reaped or not.
exists() {
  kill -0 "$1" 2>/dev/null
}

# Ends the test: the count of failures, or `passed` said.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  [ -n "${1:-}" ] && echo "$1"
  exit 0
}
