#!/usr/bin/env bash
# package-test.sh FILE.deb: checks a built package. lintian must report no error; the package
# unpacked into a scratch root must hold a valid desktop entry and metainfo, and its program
# must run from there (headless, and `simulate`) and name the package's version.
set -euo pipefail
deb=$(realpath "$1")
root=$(mktemp -d /tmp/opencourt-root.XXXXXX)
trap 'rm -rf "$root"' EXIT
fail() { echo "package-test: FAILED: $*" >&2; exit 1; }

version=$(dpkg-deb -f "$deb" Version)
echo "package-test: $(dpkg-deb -f "$deb" Package) $version, depends: $(dpkg-deb -f "$deb" Depends)"

# Errors fail the test (lintian's own failure too); warnings and notes are shown. As root it
# also says that it should not run as root.
lintian --fail-on error --info --display-level ">=info" "$deb" || fail "lintian reports errors"

# Every library the package declares is installable here (a simulated install, nothing changes).
apt-get install -s -q "$deb" >/dev/null 2>&1 || fail "its dependencies cannot be installed: apt-get install -s $deb"

dpkg-deb -x "$deb" "$root"
app=$(basename "$root"/usr/share/applications/*.desktop .desktop)
desktop-file-validate "$root/usr/share/applications/$app.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" || fail "metainfo"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app.metainfo.xml" || fail "metainfo's version"
zcat "$root/usr/share/man/man6/opencourt.6.gz" | grep -q "opencourt $version" || fail "manual page's version"
# Every icon is the size its folder names, and the theme's usual sizes are there.
icons="$root/usr/share/icons/hicolor"
for size in 16 32 48 256; do [ -f "$icons/${size}x${size}/apps/opencourt.png" ] || fail "no ${size}x${size} icon"; done
for png in "$icons"/*/apps/opencourt.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file "$png" | grep -q "PNG image data, ${size%x*} x ${size#*x}," || fail "the $size icon is $(file -b "$png")"
done

bin="$root/usr/games/opencourt"
[ "$("$bin" --version)" = "opencourt $version" ] || fail "--version says '$("$bin" --version)', not opencourt $version"
SDL_AUDIODRIVER=dummy "$bin" --headless --frames 300 --data-dir "$root/profile" >"$root/headless.log" 2>&1 \
  || { cat "$root/headless.log"; fail "--headless --frames 300"; }
grep -q "opening Menus/MainMenu" "$root/headless.log" || { cat "$root/headless.log"; fail "the headless run never reached the main menu"; }
"$bin" simulate --mode quick --matches 1 --seed 1 >"$root/simulate.log" || fail "simulate"
grep -q "final score" "$root/simulate.log" || fail "simulate printed no result"
cat "$root/simulate.log"
echo "package-test: passed"
