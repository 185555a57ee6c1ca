#!/usr/bin/env bash
# The private session keeps its keyring and bus to itself, but not the person's
# files: the program's file dialogs start in the person's own pictures and
# documents (as their desktop names them, or the usual folders, or their home),
# not in the session's throw-away home. Tests, which read their folders in the
# toolkit's test mode, still get the session's own.
#   $1  scripts/with-keyring.sh
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/script_support.sh"

qtpaths=$(command -v qtpaths6 || command -v qtpaths || true)
if [ -z "$qtpaths" ]; then
  echo "FAIL: qtpaths6 (package qt6-base-dev-tools) is needed to read the toolkit's folders"
  exit 1
fi

# What the toolkit reads inside the session, as "home|pictures|documents|test documents".
folders() {
  TMPDIR="$work/tmp" HOME="$1" XDG_CONFIG_HOME="${2:-}" "$script" bash -c \
    'printf "%s|%s|%s|%s" "$HOME" "$("$0" --writable-path PicturesLocation)" \
       "$("$0" --writable-path DocumentsLocation)" \
       "$("$0" --testmode --writable-path DocumentsLocation)"' "$qtpaths" </dev/null 2>/dev/null
}

check() {
  local name=$1 home=$2 pictures=$3 documents=$4 got_home got_pictures got_documents got_test
  IFS='|' read -r got_home got_pictures got_documents got_test <<<"$(folders "$home" "${5:-}")"
  [ "$got_pictures" = "$pictures" ] || fail "$name: pictures in '$got_pictures', expected '$pictures'"
  [ "$got_documents" = "$documents" ] ||
    fail "$name: documents in '$got_documents', expected '$documents'"
  case "$got_home" in
    "$work/tmp/"*) ;;
    *) fail "$name: the session's home is '$got_home', not its own" ;;
  esac
  case "$got_test" in
    "$got_home/"*) ;;
    *) fail "$name: a test's documents are in '$got_test', outside the session" ;;
  esac
}
mkdir -p "$work/tmp"

# Folders named by the person's desktop, one of them by its absolute path.
person="$work/person one"
mkdir -p "$person/.config" "$person/Gambar" "$work/elsewhere/Dokumen"
cat >"$person/.config/user-dirs.dirs" <<DIRS
# written by xdg-user-dirs-update
XDG_DESKTOP_DIR="\$HOME/Desktop"
XDG_PICTURES_DIR="\$HOME/Gambar"
XDG_DOCUMENTS_DIR="$work/elsewhere/Dokumen"
DIRS
check "named folders" "$person" "$person/Gambar" "$work/elsewhere/Dokumen"

# The same file under a config folder of its own.
config="$work/config"
mkdir -p "$config"
cp "$person/.config/user-dirs.dirs" "$config/"
rm "$person/.config/user-dirs.dirs"
check "named in XDG_CONFIG_HOME" "$person" "$person/Gambar" "$work/elsewhere/Dokumen" "$config"

# No such file: the usual folders where they exist, else the home itself.
plain="$work/plain"
mkdir -p "$plain/Pictures"
check "usual folders" "$plain" "$plain/Pictures" "$plain"

finish "the session's file dialogs start in the person's own folders"
