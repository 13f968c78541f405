#!/usr/bin/env bash
# Installs the build into a temporary root, checks the installed files, and starts the program
# as a desktop launcher or a terminal would, from a folder without its data: it must find its
# installed data, come up and show its pictures without an error, also once the install has been
# moved elsewhere; and with --data naming a folder without the data file, say so.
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
  share/icons/hicolor/scalable/apps/valdora1.svg "share/metainfo/$app_id.metainfo.xml" \
  share/man/man6/valdora1.6.gz; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
shopt -s nullglob
pictures=("$prefix"/share/valdora1/Wopen/*.jpg)
[ ${#pictures[@]} -eq 12 ] || fail "${#pictures[@]} pictures in share/valdora1/Wopen, not 12"

# The desktop entry, the metainfo and the icon must agree with each other.
appstreamcli validate-tree --no-net "$root" || fail "the installed metadata do not agree"

entry="$prefix/share/applications/$app_id.desktop"
grep -qx Exec=valdora1 "$entry" || fail "the desktop entry starts '$(sed -n 's/^Exec=//p' "$entry")'"
! grep -q '^Path=' "$entry" || fail "the desktop entry still names a folder to start in"
program=$prefix/bin/valdora1

# Launchers and terminals start the program in the home folder, which holds no data of its own.
empty="$root/home"
mkdir "$empty"

start_display
start_quiz "$empty" "$program"
main=$(find_window 'Lëtzebuerg Quiz|valdora1' 20) || fail "no window came up"
! error_dialog_shown || fail "an error came up at start; is share/valdora1/Gemengen.txt sound?"
open_emblem_picker "$main" >/dev/null || fail "the picker did not open"
! error_dialog_shown || fail "an error came up in the picker; are share/valdora1/Wopen/*.jpg sound?"
stop_quiz

moved="$root/elsewhere"
mv "$prefix" "$moved"
start_quiz "$empty" "$moved/bin/valdora1"
find_window 'Lëtzebuerg Quiz|valdora1' 20 >/dev/null || fail "no window came up once moved"
! error_dialog_shown || fail "an error came up at start once moved: the data were not found"
stop_quiz

# Named with --data, a folder without the data file is not passed over for one that has it.
start_quiz "$moved/share/valdora1" "$moved/bin/valdora1" --data "$empty"
find_window valdora1 20 >/dev/null || fail "--data with a folder without Gemengen.txt showed no error"
echo "The installed program found its data from an empty folder, also once moved; --data works."
