#!/usr/bin/env bash
# Fails, naming each file, when a tracked C++ file differs from what .clang-format makes of it.
# Fix with: git ls-files '*.h' '*.cpp' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$format" ] || { echo "format: clang-format is not installed (scripts/setup.sh installs it)"; exit 1; }
bad=$(git ls-files -z '*.h' '*.cpp' | { xargs -0 "$format" --dry-run --Werror 2>&1 || true; } |
      sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*clang-format.*/\1/p' | sort -u || true)
if [ -n "$bad" ]; then
  echo "format: not clang-formatted (fix with clang-format -i):"
  echo "$bad"
  exit 1
fi
echo "format: all files clang-formatted"
