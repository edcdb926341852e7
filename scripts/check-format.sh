#!/usr/bin/env bash
# Fails when a C++ file is not laid out as .clang-format says, naming each
# one. clang-format-14 (Debian's clang-format package; scripts/install-deps.sh
# test installs it) finds the rules in the .clang-format above each file.
# Usage:
#   scripts/check-format.sh [-C CHECKOUT]      every C++ file of the checkout
#                                              (default: this one) that git
#                                              tracks or does not ignore (in a
#                                              copy without git: every one
#                                              outside the build folders)
#   scripts/check-format.sh FILE...            only these files (.h and .cpp;
#                                              others are passed over)
# Exits 0 when every file is laid out, 1 when some are not, 2 when the check
# cannot run (no clang-format-14, no .clang-format, a file that is not there).
# The whole tree is laid out by:
#   git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format-14 -i
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = -C ]; then
  [ $# -ge 2 ] || { echo "check-format: -C needs a checkout" >&2; exit 2; }
  checkout=$2
  shift 2
fi
formatter=${TW_CLANG_FORMAT:-clang-format-14}
if ! command -v "$formatter" >/dev/null; then
  echo "check-format: $formatter is missing (scripts/install-deps.sh test installs it)" >&2
  exit 2
fi

list=$(mktemp)
trap 'rm -f "$list"' EXIT
if [ $# -gt 0 ]; then
  for file in "$@"; do
    [ -f "$file" ] || { echo "check-format: $file is not a file" >&2; exit 2; }
    case "$file" in
      *.h|*.cpp) printf '%s\0' "$file" ;;
    esac
  done >"$list"
else
  cd "$checkout"
  [ -f .clang-format ] || { echo "check-format: no .clang-format in $checkout" >&2; exit 2; }
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    { git ls-files -z -- '*.h' '*.cpp'; git ls-files -z --others --exclude-standard -- '*.h' '*.cpp'; } >"$list"
  else
    # A copy of the tree without git's records: every C++ file but the build folders'.
    find . \( -path './build*' -o -path './.git' \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%P\0' >"$list"
  fi
fi

# clang-format names a file once per place it would change: keep one line a
# file. (xargs fails when any file is unformatted: the list below is the
# verdict.)
unformatted=$({ xargs -0 -r -n 40 -P "${JOBS:-$(nproc)}" "$formatter" --style=file --dry-run --Werror <"$list" 2>&1 || true; } |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  echo "$unformatted" | sed 's/$/: not laid out as .clang-format says/'
  echo "check-format: $(echo "$unformatted" | wc -l) file(s) to lay out with: clang-format-14 -i FILE..." >&2
  exit 1
fi
echo "check-format: every C++ file is laid out as .clang-format says"
