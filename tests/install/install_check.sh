#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks it as a desktop
# program: the executable, its modules and help.txt together in lib/kalvex,
# the bin/kalvex link, a valid desktop entry and AppStream metadata, the icon
# in the hicolor theme (SVG and PNG), the manual page that man finds. Then
# the installed bin/kalvex, started from another folder in a virtual X
# server, opens Help and finds its help text.
#   install_check.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2

. "$(dirname "$0")/common.sh"
require_tools desktop-file-validate appstreamcli file man rsvg-convert Xvfb xdotool

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/lib/kalvex/kalvex" ] || fail "lib/kalvex/kalvex missing"
cmp -s "$prefix/lib/kalvex/help.txt" "$source_dir/help.txt" || fail "lib/kalvex/help.txt missing or not the help text"
# The modules the program loads from beside itself.
for module in libkalvex_voice.so libkalvex_print.so; do
  [ -f "$prefix/lib/kalvex/$module" ] || fail "lib/kalvex/$module missing"
  # A module takes nothing from the executable, which exports nothing for
  # it: every symbol it needs is in the libraries it names.
  undefined=$(ldd -r "$prefix/lib/kalvex/$module" 2>&1 | grep 'undefined symbol' || true)
  [ -z "$undefined" ] || fail "lib/kalvex/$module needs symbols it does not link: $undefined"
done
[ -L "$prefix/bin/kalvex" ] || fail "bin/kalvex is not a link"
[ "$(readlink "$prefix/bin/kalvex")" = ../lib/kalvex/kalvex ] || fail "bin/kalvex points to $(readlink "$prefix/bin/kalvex")"

desktop=$(ls "$prefix"/share/applications/*.desktop)
id=$(basename "$desktop" .desktop)
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
grep -qx 'Categories=Game;BoardGame;' "$desktop" || fail "the desktop entry is not in Game;BoardGame;"
grep -qx 'Exec=kalvex' "$desktop" || fail "the desktop entry does not start kalvex"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
for size in 16 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  file "$png" | grep -q "PNG image data, $size x $size" || fail "no ${size}x${size} icon: $(file "$png")"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
rsvg-convert -w 48 -h 48 "$svg" >/dev/null || fail "no scalable icon: $svg"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metadata does not name the licence"

page=$(MANPATH=$prefix/share/man man -w kalvex) || fail "man does not find kalvex"
[ "$page" = "$prefix/share/man/man6/kalvex.6" ] || fail "man kalvex finds $page"
warnings=$(MANPATH=$prefix/share/man man --warnings -E UTF-8 -Tutf8 kalvex 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page has faults: $warnings"

# The link is what the desktop entry starts: the help text must be found
# beside the real executable, from any current folder.
"$(dirname "$0")/../e2e/e2e_help.sh" "$prefix/bin/kalvex"
echo "install_check: passed"
