#!/usr/bin/env bash
# scripts/check-maps.sh on a copy of this checkout: the tree as it is passes;
# each untrue map fails, naming the map's line or the map to add to, as
# whoever merges a branch that adds files needs to see.
#   check-maps-test.sh <scripts/check-maps.sh> <checkout>
set -euo pipefail
check=$(realpath "$1")
repo=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir "$work/copy"
tar -C "$repo" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/copy" -xf -
cd "$work/copy"

if ! "$check" "$work/copy" >"$work/out" 2>&1; then
  echo "FAIL: the tree as it is has untrue maps:"; cat "$work/out"
  failures=$((failures + 1))
fi

# Each case: what it breaks, a command that breaks it, and the line the
# report must hold (a fixed text). The files the command touches are put
# back afterwards.
expect_refused() {
  local what=$1 breakage=$2 named=$3
  shift 3
  local file
  for file in "$@"; do [ -e "$file" ] && cp -p "$file" "$work/saved.$(echo "$file" | tr / _)"; done
  eval "$breakage"
  if "$check" "$work/copy" >"$work/out" 2>&1; then
    echo "FAIL: $what passed the check"
    failures=$((failures + 1))
  elif ! grep -qF -- "$named" "$work/out"; then
    echo "FAIL: $what was refused without the line '$named':"; cat "$work/out"
    failures=$((failures + 1))
  fi
  for file in "$@"; do
    if [ -e "$work/saved.$(echo "$file" | tr / _)" ]; then
      mv "$work/saved.$(echo "$file" | tr / _)" "$file"
    else
      rm -rf "$file"
    fi
  done
}

row_of() { grep -n -- "$2" "$1" | head -1 | cut -d: -f1; }

expect_refused "a file added beside the object model" \
  "echo 'int probe;' >engine/model/Probe.cpp" \
  "engine/model/Probe.cpp: in no map; add a row for it to engine/model/README.md" \
  engine/model/Probe.cpp
expect_refused "a file in a new platform folder" \
  "mkdir -p platform/probe && echo '#pragma once' >platform/probe/Probe.h" \
  "platform/probe/Probe.h: in no map; add a row for it to platform/README.md" \
  platform/probe
expect_refused "a map naming a file that is gone" \
  "mv engine/model/Region.h engine/model/Area.h && mv engine/model/Region.cpp engine/model/Area.cpp" \
  "engine/model/README.md:$(row_of engine/model/README.md '^| `Region` |'): names Region, which is not there" \
  engine/model/Region.h engine/model/Region.cpp engine/model/Area.h engine/model/Area.cpp
expect_refused "a file named by two maps" \
  "echo '| \`model/Region\` | twice |' >>engine/README.md" \
  "engine/model/Region.cpp: named by two maps" \
  engine/README.md
expect_refused "a document naming a path that is not there" \
  "echo 'See engine/model/Gone.h.' >>docs/data-format.md" \
  "names engine/model/Gone.h, which is not there" \
  docs/data-format.md
expect_refused "a comment naming a path that is not there" \
  "echo '// After engine/logic/Gone.cpp.' >>engine/logic/HelpFlags.h" \
  "engine/logic/HelpFlags.h:$(($(wc -l <engine/logic/HelpFlags.h) + 1)): names engine/logic/Gone.cpp, which is not there" \
  engine/logic/HelpFlags.h
expect_refused "the page naming a function its file does not define" \
  "sed -i 's/\`ChangedArea::Add\`/\`ChangedArea::Merge\`/' docs/architecture.md" \
  "platform/graphics/ChangedArea.cpp does not define ChangedArea::Merge" \
  docs/architecture.md
expect_refused "a global written by a file its line does not name" \
  "echo 'void Probe() { GlobalVariables::g_bSafeMode = true; }' >>engine/logic/HelpFlags.cpp" \
  "g_bSafeMode is written in engine/logic/HelpFlags.cpp, which its line does not name among its writers" \
  engine/logic/HelpFlags.cpp
expect_refused "a global read by a file its line does not name" \
  "echo 'bool Probe() { return GlobalVariables::g_bSafeMode; }' >>engine/logic/HelpFlags.cpp" \
  "g_bSafeMode is read in engine/logic/HelpFlags.cpp, which its line does not name" \
  engine/logic/HelpFlags.cpp
expect_refused "a global's line naming a reader that does not read it" \
  "sed -i 's/read by Settings\\./read by Settings, HelpFlags./' engine/globals/GlobalVariables.h" \
  "names HelpFlags among the readers of g_bSafeMode, which does not name it" \
  engine/globals/GlobalVariables.h
expect_refused "a function of namespace GlobalVariables declared and not listed" \
  "sed -i 's/^void TesterTimerProc(int timerId, std::int64_t nowMs);/&\nvoid ProbeTimerProc();/' engine/recorder/TesterTimer.h" \
  "engine/recorder/TesterTimer.h: declares ProbeTimerProc in namespace GlobalVariables; list it in engine/globals/GlobalVariables.h" \
  engine/recorder/TesterTimer.h
expect_refused "a function listed with a file that does not define it" \
  "sed -i 's|//   engine/recorder/TesterTimer.cpp      TesterTimerProc|//   engine/logic/TimerCallbacks.cpp      TesterTimerProc|' engine/globals/GlobalVariables.h" \
  "lists TesterTimerProc in engine/logic/TimerCallbacks.cpp, which does not define it" \
  engine/globals/GlobalVariables.h

if [ $failures -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "check-maps: every case held"
