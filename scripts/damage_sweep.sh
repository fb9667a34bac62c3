#!/usr/bin/env bash
# Damages the save files of a real profile in each way (empty, truncated, a flipped byte, garbage,
# a foreign file, too large, a directory in its place), in the main copy, the backup or both, starts
# the game on it (the line-up opens, so both files are saved again) and prints what was kept, as a
# table. Usage: bash scripts/damage_sweep.sh [path/to/opencourt]
set -u
BIN="$(realpath "${1:-build/dev/opencourt}")"
W="$(mktemp -d)"; trap 'rm -rf "$W"' EXIT
base=$W/base
rm -rf "$base"; mkdir -p "$base"
printf 'set_int SweepA 1\nwait_for PlayerLineUpMenu/LineUp/2 5\nframes 2\nquit\n' > $W/a.oc
printf 'set_int SweepA 2\nwait_for PlayerLineUpMenu/LineUp/2 5\nframes 2\nquit\n' > $W/b.oc
$BIN --headless --data-dir "$base" --seed 1 --open Menus/PlayerLineUpMenu --script $W/a.oc >/dev/null 2>&1
$BIN --headless --data-dir "$base" --seed 1 --open Menus/PlayerLineUpMenu --script $W/b.oc >/dev/null 2>&1
damage() {  # kind file
  case "$1" in
    empty) : > "$2" ;;
    truncated) truncate -s $(( $(stat -c %s "$2") / 2 )) "$2" ;;
    flipped) printf '\x5a' | dd of="$2" bs=1 seek=20 conv=notrunc 2>/dev/null ;;
    garbage) head -c 64 /dev/urandom > "$2" ;;
    foreign) printf '\x89PNG\r\n\x1a\n0000000000000000' > "$2" ;;
    huge) truncate -s 70M "$2" ;;
    directory) rm -f "$2"; mkdir "$2" ;;
  esac
}
printf "| file | copy | damage | exit | loaded | kept aside | saved after |\n|---|---|---|---|---|---|---|\n"
for file in settings.dat PlayerListInfo.dat; do
  for copy in main bak both; do
    for kind in empty truncated flipped garbage foreign huge directory; do
      d=$W/run; rm -rf "$d"; cp -a "$base" "$d"
      targets=()
      [ "$copy" != bak ] && targets+=("$d/$file")
      [ "$copy" != main ] && targets+=("$d/$file.bak")
      sums=""
      for t in "${targets[@]}"; do damage "$kind" "$t"; [ -f "$t" ] && sums+="$(md5sum < "$t" | cut -c1-32) "; done
      $BIN --headless --data-dir "$d" --seed 1 --open Menus/PlayerLineUpMenu --script $W/a.oc > "$d.log" 2>&1
      rc=$?
      aside=$(cd "$d" && ls -d *.damaged-* 2>/dev/null | tr '\n' ' ')
      # Every damaged copy's bytes are still somewhere in the directory.
      lost=0; for s in $sums; do found=0; for f in "$d"/*; do [ -f "$f" ] && [ "$(md5sum < "$f" | cut -c1-32)" = "$s" ] && found=1; done; [ $found = 1 ] || lost=1; done
      if grep -q "using the backup" "$d.log"; then loaded=backup; elif grep -q "starting from defaults" "$d.log"; then loaded=defaults; else loaded=main; fi
      grep -q "left in place" "$d.log" && loaded="$loaded (copy left in place)"
      tmp=$(cd "$d" && ls *.tmp-* 2>/dev/null | wc -l)
      saved=$(grep -c "could not be saved" "$d.log")
      echo "| $file | $copy | $kind | $rc | $loaded | ${aside:-none}$( [ $lost = 1 ] && echo ' LOST') | $([ "$saved" = 0 ] && echo yes || echo "no ($saved)")$( [ "$tmp" != 0 ] && echo " tmp:$tmp") |"
    done
  done
done
