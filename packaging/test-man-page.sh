#!/usr/bin/env bash
# Checks the manual page as lintian does (man reports no warning) and that it names every option
# that the program's --help lists.
# Usage: test-man-page.sh MAN_PAGE PROGRAM
set -euo pipefail
page=$1
program=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about $page: $warnings"

text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
options=$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$program" --help | grep -oE '^ +-[^ ]+(, -[^ ]+)*' \
  | tr ',' '\n' | tr -d ' ')
[ -n "$options" ] || fail "$program --help lists no option"
for option in $options; do
  grep -qF -- "$option" <<<"$text" || fail "the manual page does not name $option"
done
echo "The manual page reads without warnings and names $(echo $options)."
