#!/usr/bin/env bash
# Installs the build into a temporary root, checks the installed files, and starts the program
# the way its desktop entry does: it must come up, and show its pictures, without an error.
# Usage: test-install.sh BUILD_FOLDER APP_ID
set -euo pipefail
build=$1
app_id=$2
source "$(dirname "$0")/quiz-display.sh"

root=$(mktemp -d)
trap 'stop_display; rm -rf "$root"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix="$root/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/valdora1 share/valdora1/Gemengen.txt "share/applications/$app_id.desktop" \
  share/icons/hicolor/scalable/apps/valdora1.svg "share/metainfo/$app_id.metainfo.xml"; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
shopt -s nullglob
pictures=("$prefix"/share/valdora1/Wopen/*.jpg)
[ ${#pictures[@]} -eq 12 ] || fail "${#pictures[@]} pictures in share/valdora1/Wopen, not 12"

# The desktop entry, the metainfo and the icon must agree with each other.
appstreamcli validate-tree --no-net "$root" || fail "the installed metadata do not agree"

entry_value() {
  sed -n "s/^$1=//p" "$prefix/share/applications/$app_id.desktop"
}
program=$(entry_value Exec)
folder=$(entry_value Path)
[ "$program" = "$prefix/bin/valdora1" ] || fail "the desktop entry starts '$program'"
[ "$folder" = "$prefix/share/valdora1" ] || fail "the desktop entry starts in '$folder'"

start_display
start_quiz "$folder" "$program"
main=$(find_window 'Lëtzebuerg Quiz|valdora1' 20) || fail "no window came up"
! error_dialog_shown || fail "an error came up at start; is $folder/Gemengen.txt sound?"

open_emblem_picker "$main" >/dev/null || fail "the picker did not open"
! error_dialog_shown || fail "an error came up in the picker; are $folder/Wopen/*.jpg sound?"
echo "The installed program started from $folder and showed its pictures."
