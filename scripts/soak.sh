#!/usr/bin/env bash
# A soak run: tumblewick-replay plays a seeded random script for MINUTES of
# virtual time on a fresh copy of the built demo with crafted objects planted
# in it (tools/soak/CraftedObjects.h), in a sanitizer build, with the leak
# check on. Fails on a non-zero exit, any sanitizer output or other output on
# standard error than the reports on the crafted objects, or a script not
# played to its end; prints the replay's resident memory (VmRSS)
# and its peak (VmHWM) every MARK_MINUTES of virtual time (the script takes
# a marker snapshot there, which this script watches for).
# Usage: scripts/soak.sh BUILD_DIR [MINUTES] [SEED] [MARK_MINUTES]
set -euo pipefail
build=${1:?usage: soak.sh BUILD_DIR [MINUTES] [SEED] [MARK_MINUTES]}
minutes=${2:-120}
seed=${3:-1}
mark=${4:-10}
replay="$build/tools/replay/tumblewick-replay"
soakgen="$build/tools/soak/tumblewick-soakgen"
for program in "$replay" "$soakgen"; do
  [ -x "$program" ] || { echo "soak: $program is missing" >&2; exit 1; }
done
# The demo as built, never as played: a saved game would change the start.
demo="$build/game-demo-unplayed"
[ -d "$demo" ] || { echo "soak: $demo is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tw-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$demo" "$work/game"
"$soakgen" --seed "$seed" --minutes "$minutes" --mark-every "$mark" --plant "$work/game" >"$work/script.txt"
echo "soak: seed $seed, $minutes virtual minutes, $(grep -c . "$work/script.txt") script lines"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

field() { awk -v name="$1:" '$1 == name { print $2 }' "/proc/$2/status" 2>/dev/null || true; }

start=$SECONDS
"$replay" --game "$work/game" --script "$work/script.txt" --snapshot-dir "$work" \
  >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!
peak=0
next=$mark
while kill -0 "$pid" 2>/dev/null; do
  hwm=$(field VmHWM "$pid")
  [ -n "$hwm" ] && peak=$hwm
  marker="$work/soak-minute-$next.bmp"
  if [ -f "$marker" ]; then
    printf 'soak: virtual minute %4d  real %5d s  VmRSS %7d kB  VmHWM %7d kB\n' \
      "$next" $((SECONDS - start)) "$(field VmRSS "$pid")" "$hwm"
    rm -f "$marker"
    next=$((next + mark))
    continue
  fi
  sleep 0.2
done
status=0
wait "$pid" || status=$?
echo "soak: ended after $((SECONDS - start)) s real time, exit status $status, last VmHWM $peak kB"

failed=0
if [ "$status" -ne 0 ]; then
  echo "soak: FAILED: exit status $status" >&2
  failed=1
fi
if ! "$soakgen" --unexpected "$work/stderr.txt" >"$work/unexpected.txt"; then
  echo "soak: FAILED: output on stderr:" >&2
  head -n 60 "$work/unexpected.txt" >&2
  failed=1
fi
if [ ! -f "$work/soak-end.bmp" ]; then
  echo "soak: FAILED: the game ended before the end of the script" >&2
  failed=1
fi
[ "$failed" -eq 0 ] && echo "soak: passed"
exit "$failed"
