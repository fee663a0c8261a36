#!/usr/bin/env bash
# Builds the .deb with scripts/package and reads it back with dpkg-deb: its
# control fields (dependencies computed from the shared libraries) and the
# files it installs. Nothing is installed into the system.
#   package_check.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2

. "$(dirname "$0")/common.sh"
require_tools dpkg-deb dpkg-shlibdeps cpack

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
deb=$("$source_dir/scripts/package" "$build" "$out")
[ -f "$deb" ] || fail "scripts/package made no .deb"
version=$(sed -n 's/^project(Kalvex VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[ "$(basename "$deb")" = "kalvex_${version}_$(dpkg --print-architecture).deb" ] || fail "unexpected name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kalvex ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libespeak-ng1 libpulse0 libc6 fonts-liberation; do
  grep -q "\\b$lib\\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

contents=$(dpkg-deb -c "$deb")
for path in ./usr/lib/kalvex/kalvex ./usr/lib/kalvex/help.txt \
  ./usr/share/applications/ ./usr/share/metainfo/ ./usr/share/icons/hicolor/48x48/apps/; do
  grep -q " $path" <<<"$contents" || fail "the package lacks $path"
done
grep -q ' ./usr/bin/kalvex -> ../lib/kalvex/kalvex$' <<<"$contents" || fail "the package lacks the usr/bin/kalvex link"
grep -q '\.desktop$' <<<"$contents" || fail "the package has no desktop entry"
grep -q '\.metainfo\.xml$' <<<"$contents" || fail "the package has no AppStream metadata"

# The executable in the package is the program, stripped.
dpkg-deb -x "$deb" "$out/root"
file "$out/root/usr/lib/kalvex/kalvex" | grep -q 'ELF.*stripped' || fail "the packaged executable: $(file "$out/root/usr/lib/kalvex/kalvex")"
file "$out/root/usr/lib/kalvex/kalvex" | grep -q 'not stripped' && fail "the packaged executable is not stripped"
echo "package_check: passed ($(basename "$deb"), $(stat -c %s "$deb") bytes)"
