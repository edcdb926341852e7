#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build: first its kept regression inputs
# once each, then fuzzing from its seed corpus for a bounded time. Fails at
# the first crash, hang, sanitizer report or failed check.
# Usage: scripts/run-fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail
build=${1:?usage: run-fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
export QT_QPA_PLATFORM=offscreen
# Leaks count as failures too; UBSan stops at its first report.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The targets that write files do it crash-safely (with syncs): a folder in
# memory keeps them fast.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
# Nesting only shows in long inputs: the script and object-folder readers get
# room for thousands of levels, photos room for a small picture uncompressed
# and a sound for a few seconds of it; 8 KiB is plenty for the rest.
longest_input() {
  case "$1" in
    script|object_files) echo 262144 ;;
    photo) echo 32768 ;;
    wma) echo 65536 ;;
    *) echo 8192 ;;
  esac
}

for corpus in "$root"/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  limits=(-timeout=5 -rss_limit_mb=2048 -max_len="$(longest_input "$name")")
  target="$build/fuzz/fuzz_$name"
  [ -x "$target" ] || { echo "run-fuzz: $target is missing" >&2; exit 1; }
  regressions="$root/fuzz/regressions/$name"
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    echo "run-fuzz: $name: regression inputs"
    "$target" "${limits[@]}" "$regressions"/* 2>&1 | tail -n 3
  fi
  # New inputs go to a work folder; the seed corpus in the tree stays as it is.
  work="$build/fuzz-work/$name"
  artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$work" "$artifacts"
  echo "run-fuzz: $name: fuzzing for ${seconds}s"
  if ! "$target" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=0 \
      -artifact_prefix="$artifacts/" "$work" "$corpus" > "$build/fuzz-$name.log" 2>&1; then
    tail -n 60 "$build/fuzz-$name.log"
    echo "run-fuzz: $name failed; the input is in $artifacts/" >&2
    exit 1
  fi
  tail -n 1 "$build/fuzz-$name.log"
done
echo "run-fuzz: every target ran clean"
