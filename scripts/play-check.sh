#!/usr/bin/env bash
# Does a change leave play as it was? Runs the same headless matches and competitions with two
# builds of the game and compares what `simulate` printed, case by case (not part of CI).
#
#   bash scripts/play-check.sh BEFORE_BINARY AFTER_BINARY [JOBS (default 4)]
#
# The cases: quick matches on seeds 1-7, quick matches on five strength rows, and two of each
# competition on two seeds; each in a fresh data directory. A change can keep a handful of seeds
# the same and still change play (a contact solved in another order shows only when a ball
# touches two things in one step), so the list is long on purpose. Prints one line a case,
# "same" or "DIFFERS" with the first line that differs, then a summary; exits 1 when any differs.
set -uo pipefail

if [[ $# -lt 2 || ! -x $1 || ! -x $2 ]]; then
  echo "usage: bash scripts/play-check.sh BEFORE_BINARY AFTER_BINARY [JOBS]" >&2
  exit 2
fi
BEFORE=$(realpath "$1")
AFTER=$(realpath "$2")
JOBS=${3:-4}
OUT=$(mktemp -d /tmp/opencourt-play-check.XXXXXX)

CASES=()
for seed in 1 2 3 4 5 6 7; do CASES+=("quick-seed$seed|--mode quick --matches 4 --seed $seed --json"); done
for row in 0 3 6 9 13; do CASES+=("quick-row$row|--mode quick --strength $row --matches 3 --seed 11 --json"); done
for mode in tournament knockout worldcup; do
  for seed in 1 5; do CASES+=("$mode-seed$seed|--mode $mode --matches 2 --seed $seed"); done
done

# One case with one binary: its output, and its exit code on the last line.
run_case() {
  local bin=$1 name=$2 args=$3 side=$4 data
  data=$(mktemp -d "$OUT/data.XXXXXX")
  # shellcheck disable=SC2086 # the arguments are words on purpose
  "$bin" --data-dir "$data" simulate $args >"$OUT/$name.$side" 2>/dev/null
  echo "exit $?" >>"$OUT/$name.$side"
  rm -rf "$data"
}

running=0
for c in "${CASES[@]}"; do
  name=${c%%|*} args=${c#*|}
  for side in before after; do
    bin=$BEFORE
    [[ $side == after ]] && bin=$AFTER
    run_case "$bin" "$name" "$args" "$side" &
    running=$((running + 1))
    if ((running >= JOBS)); then
      wait -n
      running=$((running - 1))
    fi
  done
done
wait

differs=0
for c in "${CASES[@]}"; do
  name=${c%%|*}
  if cmp -s "$OUT/$name.before" "$OUT/$name.after"; then
    printf '%-20s same\n' "$name"
  else
    differs=$((differs + 1))
    line=$(cmp "$OUT/$name.before" "$OUT/$name.after" 2>&1 | sed -n 's/.*line \([0-9]*\).*/\1/p')
    printf '%-20s DIFFERS from output line %s\n' "$name" "${line:-?}"
  fi
done
echo "play-check: ${#CASES[@]} cases, $differs differ (outputs in $OUT)"
((differs == 0))
