#!/usr/bin/env bash
# Builds the Debian package (build/package/opencourt_VERSION_ARCH.deb) with CPack from an
# optimised build, then tests it (scripts/package-test.sh). Installs the Debian tools it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build/package

# dpkg-shlibdeps (dpkg-dev) reads the dependencies; CPack writes the archive itself with root as
# the owner, so no fakeroot is needed.
TOOLS=(dpkg-dev lintian desktop-file-utils appstream file)
missing=()
for p in "${TOOLS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  echo "package: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Debian's own hardening and optimisation flags, as a Debian build would use; the program goes
# to /usr/games, where Debian keeps games.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DOC_DATA_FROM_SOURCE=OFF -DOC_BUILD_TESTS=OFF -DOC_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}"
rm -f "$BUILD"/*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb=$(ls "$BUILD"/*.deb)
echo "package: built $deb"
exec bash scripts/package-test.sh "$deb"
