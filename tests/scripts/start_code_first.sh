#!/usr/bin/env bash
# Every function of the list of the start's functions that a linked file
# defines lies in the group linked first (.text.sorvina_start): a function
# whose section the linker script missed (a constructor's code named apart from
# the name it is called by, say) would map another 64 kB of code at start.
# So does a program's entry, _start, which the C runtime's start file holds.
#   $1  the list (cmake/start-functions.txt)
#   $2… the linked files (the program; the client and the core where shared)
set -uo pipefail
list=$1
shift
status=0
for file in "$@"; do
  read -r start size < <(readelf -SW "$file" |
    awk '{ for (i = 1; i < NF; ++i) if ($i == ".text.sorvina_start") { print $(i + 2), $(i + 4); exit } }')
  if [ -z "${start:-}" ]; then
    echo "FAIL: $file has no .text.sorvina_start"
    status=1
    continue
  fi
  # Addresses as decimal, the group's range [from, to).
  from=$((16#$start))
  to=$((from + 16#$size))
  result=$(nm --defined-only -t d "$file" | awk -v from="$from" -v to="$to" '
    BEGIN { listed["_start"] = 1 }
    FNR == NR { if ($0 !~ /^#/ && $0 != "") listed[$0] = 1; next }
    ($2 ~ /^[tTwW]$/) && ($3 in listed) {
      at = $1 + 0; ++found
      if (at < from || at >= to) { ++outside; if (outside <= 10) print "  outside: " $3 }
    }
    END { printf "%d %d\n", found, outside + 0 }' "$list" -)
  counts=$(tail -n 1 <<<"$result")
  read -r found outside <<<"$counts"
  echo "$file: $found of the listed functions, $outside outside the group"
  head -n -1 <<<"$result"
  if [ "$found" -eq 0 ] || [ "$outside" -ne 0 ]; then
    status=1
  fi
done
exit $status
