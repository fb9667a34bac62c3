#!/usr/bin/env bash
# Soak run (not part of CI): many headless quick matches over every strength row (0..13), then
# whole competitions of each kind (tournament, knockout, world cup: their rows follow their own
# progress), and a summary: matches per second, unfinished matches, NaN or infinite values in the
# results or the logs, each batch's resident memory after its first result and at its end, its
# growth (its highest resident size over the later matches against that over the first five), and
# how the matches came out on each strength row.
#
#   bash scripts/soak.sh [MATCHES (default 1000)] [PARALLEL JOBS (default 4)]
#
# Uses build/release/opencourt (built first); OC_SOAK_BIN names another binary.
set -euo pipefail
cd "$(dirname "$0")/.."

TOTAL=${1:-1000}
JOBS=${2:-4}
if ! [[ $TOTAL =~ ^[1-9][0-9]*$ && $JOBS =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: bash scripts/soak.sh [MATCHES] [PARALLEL JOBS] (OC_SOAK_BIN=PATH names the binary)" >&2
  exit 2
fi
BIN=${OC_SOAK_BIN:-build/release/opencourt}
if [[ -z ${OC_SOAK_BIN:-} ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release >/dev/null
fi

OUT=$(mktemp -d /tmp/opencourt-soak.XXXXXX)
MODES=(quick)
ROWS=14
BATCHES=$((ROWS * ${#MODES[@]}))

# Resident memory rises and falls within a match (freed memory goes back to the system at each
# scene load), so growth compares peaks: the highest sample over the later matches against the
# highest over the first ones. A leak shows as a later peak above the early one.
EARLY_MATCHES=5

# One batch: one process playing N matches of one mode and strength row, its memory sampled
# (VmRSS) every 0.2 s: the first sample once its first result is out, the last just before it ends.
run_batch() {
  local index=$1 mode=$2 row=$3 count=$4
  local base=$OUT/batch-$index
  "$BIN" simulate --mode "$mode" --strength "$row" --matches "$count" \
    --seed $((1 + index * 1000)) --json >"$base.json" 2>"$base.log" &
  local pid=$! first="" last="" early=0 late=0 rss played
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    if [[ -n $rss ]]; then
      last=$rss
      [[ -z $first && -s $base.json ]] && first=$rss
      played=$(grep -c '^{' "$base.json" || true)
      if ((played < EARLY_MATCHES)); then
        ((rss > early)) && early=$rss
      else
        ((rss > late)) && late=$rss
      fi
    fi
    sleep 0.2
  done
  local rc=0
  wait "$pid" || rc=$?
  # A batch too short for later matches has no growth to show: its later peak is its early one.
  ((late > 0)) || late=$early
  echo "$index $mode $row $count $rc ${first:-$last} ${last:-0} $early $late" >"$base.mem"
}

start=$(date +%s.%N)
running=0
for ((b = 0; b < BATCHES; b++)); do
  mode=${MODES[$((b / ROWS))]}
  row=$((b % ROWS))
  count=$((TOTAL / BATCHES + (b < TOTAL % BATCHES ? 1 : 0)))
  ((count > 0)) || continue
  run_batch "$b" "$mode" "$row" "$count" &
  running=$((running + 1))
  if ((running >= JOBS)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
end=$(date +%s.%N)

# Two whole competitions of each kind, one process each, after the quick matches.
for mode in tournament knockout worldcup; do
  rc=0
  "$BIN" simulate --mode "$mode" --matches 2 --seed 11 --json >"$OUT/competition-$mode.json" \
    2>"$OUT/competition-$mode.log" || rc=$?
  echo "$mode $rc $(grep -c '^{' "$OUT/competition-$mode.json" || true)" >>"$OUT/competitions.txt"
done

results=$(cat "$OUT"/batch-*.json 2>/dev/null | grep -c '^{' || true)
unfinished=$(cat "$OUT"/batch-*.json 2>/dev/null | grep -c '"finished":false' || true)
nan_results=$(cat "$OUT"/batch-*.json 2>/dev/null | grep -ciE '(^|[^a-z])(nan|inf)([^a-z]|$)' || true)
nan_logs=$(cat "$OUT"/batch-*.log 2>/dev/null | grep -ciE '\bnan\b|\binf\b|must be finite|not usable' || true)
failed=$(awk '$5 != 0' "$OUT"/batch-*.mem | wc -l)
seconds=$(echo "$end - $start" | bc)

echo "soak: $results of $TOTAL matches in $(printf '%.0f' "$seconds") s with $JOBS jobs ($BIN)"
echo "  matches per second:  $(echo "scale=2; $results / $seconds" | bc)"
echo "  unfinished matches:  $unfinished"
echo "  processes failed:    $failed"
echo "  NaN/inf in results:  $nan_results"
echo "  NaN/inf in logs:     $nan_logs"
sort -n "$OUT"/batch-*.mem | awk -v early="$EARLY_MATCHES" '
  { s = $6 / 1024; e = $7 / 1024; if (NR == 1 || s < smin) smin = s; if (s > smax) smax = s;
    if (NR == 1 || e < emin) emin = e; if (e > emax) emax = e
    grow = $9 - $8; if (NR == 1 || grow > gmax) gmax = grow }
  END { printf "  memory per process:  after first match %.1f-%.1f MB, at end %.1f-%.1f MB\n", smin, smax, emin, emax
        printf "  memory growth:       at most %d kB (peak after match %d against the peak before)\n", gmax, early }'
echo "  competitions (mode exit lines):"
sed 's/^/    /' "$OUT/competitions.txt"
echo "  NaN/inf in competitions: $(cat "$OUT"/competition-*.json | grep -ciE '(^|[^a-z])(nan|inf)([^a-z]|$)' || true)"
# How the quick matches came out, row by row: a change meant to keep play as it was should leave
# these where they were (within the spread of ~70 matches a row), one that changes play shows here.
echo "  outcomes per strength row (row matches human_wins% mean_score_human-computer mean_frames):"
cat "$OUT"/batch-*.json 2>/dev/null | grep '^{' | awk '
  { s = $0; sub(/.*"strength":/, "", s); row = s + 0
    sc = $0; sub(/.*"score":\[/, "", sc); split(sc, a, /[],]/); h = a[1] + 0; c = a[2] + 0
    f = $0; sub(/.*"frames":/, "", f)
    n[row]++; hs[row] += h; cs[row] += c; fr[row] += f + 0; if (h > c) won[row]++
    all++; allh += h; allc += c; allf += f + 0; if (h > c) allw++ }
  END { for (r = 0; r <= 13; r++) if (n[r])
          printf "    %2d %4d %5.1f%% %5.1f-%5.1f %6.0f\n", r, n[r], 100 * won[r] / n[r], hs[r] / n[r], cs[r] / n[r], fr[r] / n[r]
        if (all) printf "   all %4d %5.1f%% %5.1f-%5.1f %6.0f\n", all, 100 * allw / all, allh / all, allc / all, allf / all }'
echo "  per batch (index mode row matches exit rss_start_kB rss_end_kB early_peak_kB later_peak_kB):"
sort -n "$OUT"/batch-*.mem | sed 's/^/    /'
echo "  results and logs: $OUT"
