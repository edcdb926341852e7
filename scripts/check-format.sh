#!/usr/bin/env bash
# Fails when a C++ file is not laid out as .clang-format says, naming each
# one. clang-format-14 (Debian's clang-format package; scripts/install-deps.sh
# test installs it) reads the rules from the .clang-format at the top.
# Usage: scripts/check-format.sh [REPOSITORY]   (default: this checkout)
# The files are laid out by:
#   git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format-14 -i
set -euo pipefail
repo=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$repo"
formatter=${TW_CLANG_FORMAT:-clang-format-14}
if ! command -v "$formatter" >/dev/null; then
  echo "check-format: $formatter is missing (scripts/install-deps.sh test installs it)" >&2
  exit 2
fi
[ -f .clang-format ] || { echo "check-format: no .clang-format in $repo" >&2; exit 2; }

# Every C++ file git tracks, and those it does not track yet but does not
# ignore either.
list=$(mktemp)
trap 'rm -f "$list"' EXIT
{ git ls-files -z -- '*.h' '*.cpp'; git ls-files -z --others --exclude-standard -- '*.h' '*.cpp'; } >"$list"
# clang-format names a file once per place it would change: keep one line a file.
# (xargs fails when any file is unformatted: the list below is the verdict.)
unformatted=$({ xargs -0 -r -n 40 -P "$(nproc)" "$formatter" --style=file --dry-run --Werror <"$list" 2>&1 || true; } |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  echo "$unformatted" | sed 's/$/: not laid out as .clang-format says/'
  echo "check-format: $(echo "$unformatted" | wc -l) file(s) to lay out with: clang-format-14 -i FILE..." >&2
  exit 1
fi
echo "check-format: every C++ file is laid out as .clang-format says"
