#!/usr/bin/env bash
# Builds the Debian package with CPack and checks that it holds the program, its data, its manual
# page and a desktop entry that starts it, and that it depends on Qt and on the faces of the
# layout.
# Usage: test-package.sh BUILD_FOLDER APP_ID
set -euo pipefail
build=$1
app_id=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
packages=("$work"/valdora1_*.deb)
package=${packages[0]}
[ -f "$package" ] || fail "cpack made no valdora1 package"

contents=$(dpkg-deb -c "$package")
for file in usr/bin/valdora1 usr/share/valdora1/Gemengen.txt \
  "usr/share/applications/$app_id.desktop" usr/share/icons/hicolor/scalable/apps/valdora1.svg \
  "usr/share/metainfo/$app_id.metainfo.xml" usr/share/man/man6/valdora1.6.gz; do
  grep -q " \./$file\$" <<<"$contents" || fail "the package lacks /$file"
done
pictures=$(grep -c ' \./usr/share/valdora1/Wopen/[^/]*\.jpg$' <<<"$contents" || true)
[ "$pictures" -eq 12 ] || fail "the package holds $pictures pictures, not 12"

depends=$(dpkg-deb -f "$package" Depends)
for dependency in libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6sql6-sqlite \
  libjpeg62-turbo fonts-liberation2 fonts-inconsolata; do
  grep -qw "$dependency" <<<"$depends" || fail "the package does not depend on $dependency"
done

dpkg-deb -x "$package" "$work/root"
entry="$work/root/usr/share/applications/$app_id.desktop"
grep -qx Exec=valdora1 "$entry" || fail "the package's desktop entry starts another program"
echo "$(basename "$package") holds the program, its data, its manual page and a desktop entry."
