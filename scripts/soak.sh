#!/usr/bin/env bash
# A soak run: tumblewick-replay plays a seeded random script for MINUTES of
# virtual time on a fresh copy of the built demo, in a sanitizer build, with
# the leak check on. Fails on a non-zero exit, any sanitizer output, or a
# script not played to its end; prints the replay's resident memory (VmRSS)
# and its peak (VmHWM) every SAMPLE_SECONDS of real time.
# Usage: scripts/soak.sh BUILD_DIR [MINUTES] [SEED] [SAMPLE_SECONDS]
set -euo pipefail
build=${1:?usage: soak.sh BUILD_DIR [MINUTES] [SEED] [SAMPLE_SECONDS]}
minutes=${2:-120}
seed=${3:-1}
sample=${4:-10}
replay="$build/tools/replay/tumblewick-replay"
soakgen="$build/tools/soak/tumblewick-soakgen"
for program in "$replay" "$soakgen"; do
  [ -x "$program" ] || { echo "soak: $program is missing" >&2; exit 1; }
done
[ -d "$build/game-demo" ] || { echo "soak: $build/game-demo is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tw-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$build/game-demo" "$work/game"
"$soakgen" --seed "$seed" --minutes "$minutes" >"$work/script.txt"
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
while kill -0 "$pid" 2>/dev/null; do
  sleep "$sample" &
  wait $! || true
  rss=$(field VmRSS "$pid")
  hwm=$(field VmHWM "$pid")
  [ -n "$rss" ] || break
  peak=$hwm
  printf 'soak: %5d s  VmRSS %7d kB  VmHWM %7d kB\n' $((SECONDS - start)) "$rss" "$hwm"
done
status=0
wait "$pid" || status=$?
echo "soak: ended after $((SECONDS - start)) s real time, exit status $status, last VmHWM $peak kB"

failed=0
if [ "$status" -ne 0 ]; then
  echo "soak: FAILED: exit status $status" >&2
  failed=1
fi
if [ -s "$work/stderr.txt" ]; then
  echo "soak: FAILED: output on stderr:" >&2
  head -n 60 "$work/stderr.txt" >&2
  failed=1
fi
if [ ! -f "$work/soak-end.bmp" ]; then
  echo "soak: FAILED: the game ended before the end of the script" >&2
  failed=1
fi
[ "$failed" -eq 0 ] && echo "soak: passed"
exit "$failed"
