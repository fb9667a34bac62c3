#!/usr/bin/env bash
# One sitting of the speed figures (not part of CI): the headless match frame, a whole headless
# match, a match frame drawn on two cores and on all of them, and a settings save, for one or more
# builds of the benchmarks in turn, round after round, so that builds meet the machine in the same
# state. The machine's speed can change by half within minutes, so compare builds only within a
# round. Four lines a build and round; a benchmark that prints no median (an old build) shows its
# mean.
#
#   bash scripts/bench-sitting.sh [--rounds N] [--two-cores X,Y] [--one-core Z] OC_BENCH [OC_BENCH ...]
#
# Defaults: 3 rounds, cores 0,1 for the two-core frame and core 0 for the headless figures. The
# drawing benchmarks need a GL context: SDL_VIDEODRIVER=offscreen is set unless already set.
set -uo pipefail

ROUNDS=3
TWO_CORES=0,1
ONE_CORE=0
BENCHES=()
while (($#)); do
  case $1 in
    --rounds) ROUNDS=$2; shift 2 ;;
    --two-cores) TWO_CORES=$2; shift 2 ;;
    --one-core) ONE_CORE=$2; shift 2 ;;
    -h | --help) sed -n '2,12p' "$0"; exit 0 ;;
    *) BENCHES+=("$1"); shift ;;
  esac
done
if ((${#BENCHES[@]} == 0)); then
  echo "usage: bash scripts/bench-sitting.sh [--rounds N] [--two-cores X,Y] [--one-core Z] OC_BENCH [OC_BENCH ...]" >&2
  exit 2
fi
for b in "${BENCHES[@]}"; do
  [[ -x $b ]] || { echo "bench-sitting: $b is not an executable" >&2; exit 2; }
done
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Google Benchmark writes 1327.66 as 1.32766k; one decimal is enough here.
plain() { awk '{ v = $1; if (v ~ /k$/) { sub(/k$/, "", v); v *= 1000 } printf "%.1f", v }' <<<"$1"; }

# "median/p99 unit" from a benchmark's line, or "mean T unit" when it prints no median.
figure() {  # line counter-prefix unit
  local line=$1 prefix=$2 unit=$3 median p99
  median=$(grep -o "median_$prefix=[0-9.k]*" <<<"$line" | head -n 1 | cut -d= -f2)
  p99=$(grep -o "p99_$prefix=[0-9.k]*" <<<"$line" | head -n 1 | cut -d= -f2)
  if [[ -n $median ]]; then
    echo "$(plain "$median")/$(plain "$p99") $unit"
  else
    echo "mean $(awk '{print $2}' <<<"$line") $unit"
  fi
}
fps() { grep -o 'fps=[0-9.]*' <<<"$1" | head -n 1 | cut -d= -f2 | awk '{printf "%.0f fps", $1}'; }
only() { grep -E "^$1" | head -n 1; }

for ((r = 1; r <= ROUNDS; r++)); do
  for b in "${BENCHES[@]}"; do
    start=$(date +%H:%M:%S)
    headless=$(taskset -c "$ONE_CORE" "$b" --benchmark_filter='BM_MatchFrame$|BM_MatchFrame/|BM_WholeMatch' 2>/dev/null)
    two=$(LP_NUM_THREADS=2 taskset -c "$TWO_CORES" "$b" --benchmark_filter='BM_RenderMatchFrame/' 2>/dev/null | only BM_RenderMatchFrame)
    all=$("$b" --benchmark_filter='BM_RenderMatchFrame/' 2>/dev/null | only BM_RenderMatchFrame)
    save=$(taskset -c "$ONE_CORE" "$b" --benchmark_filter='BM_SettingsSave$|BM_SettingsSave/' 2>/dev/null | only BM_SettingsSave)
    frame=$(only BM_MatchFrame <<<"$headless")
    whole=$(only BM_WholeMatch <<<"$headless")
    echo "round $r $start $b"
    echo "  match frame $(figure "$frame" us us) | whole match $(figure "$whole" ms ms)"
    echo "  two cores ($TWO_CORES) $(figure "$two" ms ms) $(fps "$two") | all cores $(figure "$all" ms ms) $(fps "$all")"
    echo "  settings save $(figure "$save" us us)"
  done
done
