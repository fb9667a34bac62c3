#!/usr/bin/env bash
# Checks the include rules of the source tree (see src/README.md):
#  - only src/engine/ includes the libraries the engine wraps (SDL, GL, Bullet, curl, libpng);
#  - the match rules (src/match/rules/) include nothing of the match's presentation or menus,
#    nor any menu or competition screen, so they keep running headless on their own.
# Prints every offending line as FILE:LINE: text and exits 1 when there is one.
set -uo pipefail
cd "$(dirname "$0")/.."

library='#include[[:space:]]*<(SDL[^>]*|GL/[^>]*|GLES[^>]*|epoxy/[^>]*|btBullet[^>]*|Bullet[A-Za-z]*/[^>]*|LinearMath/[^>]*|curl/[^>]*|png\.h)>'
presentation='#include[[:space:]]*"(match/presentation/|match/menus/|match/training/|menus/|competitions/|squad/|content/)'

status=0
report() {  # $1: what is wrong, then grep output on stdin
    local lines
    lines=$(cat)
    if [ -n "$lines" ]; then
        echo "check-layout: $1:" >&2
        echo "$lines" >&2
        status=1
    fi
}

report "game code includes a library header (only src/engine/ may)" < <(
    git ls-files -co --exclude-standard -- 'src/*.h' 'src/*.cpp' | grep -v '^src/engine/' |
        xargs -r grep -nE "$library")
report "the match rules include presentation or menu code" < <(
    git ls-files -co --exclude-standard -- 'src/match/rules/*.h' 'src/match/rules/*.cpp' |
        xargs -r grep -nE "$presentation")

[ $status = 0 ] && echo "check-layout: include rules hold"
exit $status
