#!/usr/bin/env bash
# Installs the Debian packages Open Court needs. Safe to run again: when everything is present it
# only checks (a second or so) and returns. scripts/run.sh and scripts/test.sh call it themselves.
#   bash scripts/install-deps.sh        everything (to build, run and test)
#   bash scripts/install-deps.sh run    only what building and running the game needs
set -euo pipefail

RUN_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbullet-dev libglm-dev libpugixml-dev libepoxy-dev libcurl4-openssl-dev libpng-dev
  fonts-wqy-microhei fontconfig
  libgl1-mesa-dri libegl-mesa0
)
# The tests, the benchmarks, the fuzz targets (clang's libFuzzer), the code checks (clang-format,
# clang-tidy), and a display for tests that draw.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev clang-format clang-tidy
  xvfb xauth
)

PACKAGES=("${RUN_PACKAGES[@]}")
case "${1:-all}" in
  run) ;;
  all | test) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
  *) echo "install-deps: unknown set '$1' (run, test or all)" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: need root (or sudo) to install: ${missing[*]}" >&2
    exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
