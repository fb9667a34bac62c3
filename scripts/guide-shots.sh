#!/usr/bin/env bash
# Takes the pictures of the player's guide (docs/images/*.png) with the game's own automation
# scripts (docs/shots/*.oc), in an offscreen window of 960x540, each run from a fresh profile.
# Run it again whenever the screens change, and look at every picture before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build/release
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

OUT=docs/images
WORK=$(mktemp -d /tmp/opencourt-shots.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

# shots NAME SCRIPT [GAME OPTIONS...]: runs docs/shots/SCRIPT.oc with its own data directory;
# its pictures land in $WORK/NAME.
shots() {
  local name=$1 script=$2
  shift 2
  mkdir -p "$WORK/$name"
  "$BUILD/opencourt" --window-size 960x540 --seed 7 --data-dir "$WORK/$name/data" --shots "$WORK/$name" \
    --script "docs/shots/$script.oc" "$@" >"$WORK/$name.log" 2>&1 \
    || { cat "$WORK/$name.log"; echo "guide-shots: $script.oc failed" >&2; exit 1; }
}

shots menus menus
for view in normal low behind; do
  shots "match_$view" match_view --play-match --camera "$view"
  mv "$WORK/match_$view/match.png" "$WORK/match_$view/match_$view.png"
done
shots pause pause --play-match
shots after_match after_match --autopilot --draw-every 30
shots victory victory
shots modes modes
shots training training

# 256 colours without dithering keep the pictures small and the flat UI colours exact; without
# ImageMagick the full-colour screenshots go in as they are.
for png in "$WORK"/*/*.png; do
  if convert -version 2>/dev/null | grep -q ImageMagick; then
    convert "$png" -strip -alpha off +dither -colors 256 "PNG8:$OUT/$(basename "$png")"
  else
    cp "$png" "$OUT/"
  fi
done
ls -l "$OUT"
