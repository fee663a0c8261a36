#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb from debian/ with scripts/package, as Debian builds it,
# and reads it back: lintian (pedantic, with the info tags) finds no error
# and no warning; the control fields, the version agreed with the CMake
# project, the games layout, the manual page, the hardened and stripped
# executable and its -dbgsym package. Nothing is installed into the system;
# package_install_check.sh installs what this leaves in OUT_DIR.
#   package_check.sh SOURCE_DIR OUT_DIR
set -euo pipefail
source_dir=$1
out=$2

. "$(dirname "$0")/common.sh"
require_tools dpkg-buildpackage dh dpkg-deb lintian readelf file

rm -rf "$out"
deb=$("$source_dir/scripts/package" "$out")
[ -f "$deb" ] || fail "scripts/package made no .deb"
version=$(sed -n 's/^project(Kalvex VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "kalvex_${version}_${arch}.deb" ] || fail "unexpected name $(basename "$deb")"
changes=$out/kalvex_${version}_${arch}.changes
[ -f "$changes" ] || fail "no .changes beside the .deb"
[ -f "$out/kalvex-dbgsym_${version}_${arch}.deb" ] || fail "no -dbgsym package"

# Errors and warnings fail; the info tags that remain are printed.
lintian_status=0
lintian --pedantic --display-info --fail-on error,warning "$changes" >"$out/lintian.txt" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$out/lintian.txt" | sed 's/^/lintian: /'
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings, or could not check the package"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kalvex ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the CMake project has $version"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libespeak-ng1 libpulse0 libc6 fonts-liberation qt6-qpa-plugins; do
  grep -q "\\b$lib\\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
echo "Depends: $depends"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/lib/games/kalvex/kalvex ./usr/share/games/kalvex/help.txt \
  ./usr/share/man/man6/kalvex.6.gz ./usr/share/doc/kalvex/copyright ./usr/share/doc/kalvex/changelog.gz \
  ./usr/share/icons/hicolor/scalable/apps/ ./usr/share/icons/hicolor/48x48/apps/; do
  grep -q " $path" <<<"$contents" || fail "the package lacks $path"
done
grep -q ' ./usr/games/kalvex -> ../lib/games/kalvex/kalvex$' <<<"$contents" || fail "the package lacks the usr/games/kalvex link"
grep -q ' ./usr/lib/games/kalvex/help.txt -> ../../../share/games/kalvex/help.txt$' <<<"$contents" \
  || fail "no link to the help text beside the executable"
grep -q ' ./usr/bin/' <<<"$contents" && fail "the package installs into /usr/bin"

# The executable: stripped (its symbols are in -dbgsym), position
# independent, bound now, read-only relocations, stack protector, fortify.
dpkg-deb -x "$deb" "$out/root"
exe=$out/root/usr/lib/games/kalvex/kalvex
# (Each tool's output is read whole: grep -q would end the pipe early.)
kind=$(file "$exe")
grep -q 'ELF.*pie executable.*, stripped' <<<"$kind" || fail "the packaged executable: $kind"
grep -Eq 'FLAGS.*BIND_NOW' <<<"$(readelf -d "$exe")" || fail "the executable is not bound now"
grep -q GNU_RELRO <<<"$(readelf -lW "$exe")" || fail "the executable has no read-only relocations"
grep -q __stack_chk_fail <<<"$(readelf -W --dyn-syms "$exe")" || fail "the executable was built without the stack protector"
grep -q -- '-D_FORTIFY_SOURCE=2' "$out/source/build.log" || fail "the compiler was not given _FORTIFY_SOURCE"
echo "package_check: passed ($(basename "$deb"), $(stat -c %s "$deb") bytes)"
