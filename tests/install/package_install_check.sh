#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the .deb that package_check.sh built with apt, runs the
# package's own test (debian/tests) on it with autopkgtest's null runner:
# the program from /usr/games/kalvex, its --help, its manual page, its
# window and its help text; then purges it and finds nothing of it left.
# It changes the system, so it needs root (skipped without it, outside CI)
# and leaves alone a kalvex that was installed before it.
#   package_install_check.sh SOURCE_DIR OUT_DIR
set -euo pipefail
source_dir=$1
out=$2

. "$(dirname "$0")/common.sh"
if [ "$(id -u)" -ne 0 ]; then
  [ "${CI:-}" = true ] && fail "installing the package needs root"
  echo "SKIP: installing the package needs root"
  exit 77
fi
require_tools apt-get autopkgtest man Xvfb xdotool
if dpkg-query -W -f '${db:Status-Status}' kalvex 2>/dev/null | grep -qv '^not-installed$'; then
  [ "${CI:-}" = true ] && fail "kalvex is installed already"
  echo "SKIP: kalvex is installed already; this check does not replace it"
  exit 77
fi

deb=$(ls "$out"/kalvex_*_"$(dpkg --print-architecture)".deb)
# Waits for any other apt or dpkg on the machine rather than failing.
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 "$@"; }
installed=
purge() { [ -n "$installed" ] && apt_get purge -y -qq kalvex >/dev/null 2>&1; installed=; }
trap purge EXIT

paths=$(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | grep -v '/$')
apt_get install -y -qq --no-install-recommends "$deb" >"$out/install.log" 2>&1 \
  || { cat "$out/install.log" >&2; fail "apt cannot install $deb"; }
installed=yes
[ -x /usr/games/kalvex ] || fail "no /usr/games/kalvex after installing"
/usr/games/kalvex --help | grep -q '^Usage: kalvex$' || fail "/usr/games/kalvex --help shows no usage"

# The package's test, as Debian's test infrastructure runs it.
(cd "$out" && autopkgtest "$deb" "$source_dir/" -- null) >"$out/autopkgtest.log" 2>&1 \
  || { tail -n 40 "$out/autopkgtest.log" >&2; fail "autopkgtest failed"; }
sed -n '/@@@@ summary/,/^[^ ]* *\(PASS\|FAIL\|SKIP\)/p' "$out/autopkgtest.log"

apt_get purge -y -qq kalvex >"$out/remove.log" 2>&1 || { cat "$out/remove.log" >&2; fail "apt cannot remove kalvex"; }
installed=
dpkg-query -W kalvex >/dev/null 2>&1 && fail "kalvex is still known to dpkg after purging"
for path in $paths; do
  { [ -e "$path" ] || [ -L "$path" ]; } && fail "$path is left after purging"
done
for dir in /usr/lib/games/kalvex /usr/share/games/kalvex /usr/share/doc/kalvex; do
  [ -e "$dir" ] && fail "$dir is left after purging"
done
echo "package_install_check: passed (installed, tested, purged without a trace)"
