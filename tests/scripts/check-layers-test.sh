#!/usr/bin/env bash
# scripts/check-layers.sh on a throwaway repository holding a copy of this
# checkout's sources: the tree as it is passes; a commit that includes a
# header from a layer above, or Qt outside the platform, fails, naming the
# file and the line.
#   check-layers-test.sh <scripts/check-layers.sh> <repository>
set -euo pipefail
check=$(realpath "$1")
repo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir "$work/clone"
(cd "$repo" && find platform engine objects subgames frontend app tools tests bench fuzz \
  \( -name '*.h' -o -name '*.cpp' \) -type f -print0 | xargs -0 cp --parents -t "$work/clone")
cd "$work/clone"
git init --quiet
git config user.email test@localhost
git config user.name test
git add -A
git commit --quiet -m "the sources as they are"

if ! "$check" "$work/clone" >"$work/out" 2>&1; then
  echo "FAIL: the committed tree breaks the layers:"; cat "$work/out"
  failures=$((failures + 1))
fi

# Each case: the file changed, the line added at its top, what the report names.
expect_refused() {
  local file=$1 line=$2 named=$3
  sed -i "1i $line" "$file"
  git commit --quiet -am "throwaway: $line"
  if "$check" "$work/clone" >"$work/out" 2>&1; then
    echo "FAIL: '$line' in $file passed the check"
    failures=$((failures + 1))
  elif ! grep -q "^$file:1: includes $named" "$work/out"; then
    echo "FAIL: '$line' in $file was refused without naming it:"; cat "$work/out"
    failures=$((failures + 1))
  fi
  git reset --quiet --hard HEAD~1
}

expect_refused platform/time/Clock.h '#include "engine/globals/Text.h"' engine/globals/Text.h
expect_refused engine/globals/Text.h '#include "engine/model/GameObject.h"' engine/model/GameObject.h
expect_refused engine/model/Region.h '#include "engine/logic/GameLogicLayer.h"' engine/logic/GameLogicLayer.h
expect_refused engine/sound/SoundState.cpp '#include "engine/model/GameObject.h"' engine/model/GameObject.h
expect_refused engine/scripts/Command.cpp '#include "engine/model/MessageCalls.h"' engine/model/MessageCalls.h
expect_refused engine/model/BaseGameObject.cpp '#include "engine/recorder/IntelliTesterObj.h"' engine/recorder/IntelliTesterObj.h
expect_refused engine/logic/GameLogicLayerMessages.cpp '#include "engine/startup/StartupShutdown.h"' engine/startup/StartupShutdown.h
expect_refused objects/ButtonObject.h '#include "subgames/common/CellObject.h"' subgames/common/CellObject.h
expect_refused subgames/common/CellObject.h '#include "frontend/Settings.h"' frontend/Settings.h
expect_refused frontend/Settings.h '#include "tools/replay/ReplayScript.h"' tools/replay/ReplayScript.h
expect_refused platform/graphics/Surface.h '#include "platform/qt/QtPlatform.h"' platform/qt/QtPlatform.h
expect_refused engine/model/Region.h '#include <QImage>' '<QImage>'

if [ $failures -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "check-layers: every case held"
