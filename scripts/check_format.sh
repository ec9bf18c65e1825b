#!/usr/bin/env bash
# Fails, naming each file, when a tracked C++ file differs from what .clang-format makes of it,
# and fails when clang-format cannot check at all (a bad .clang-format key, a file it cannot read).
# Fix with: git ls-files '*.h' '*.cpp' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$format" ] || { echo "format: clang-format is not installed (scripts/setup.sh installs it)"; exit 1; }
status=0
out=$(git ls-files -z '*.h' '*.cpp' | xargs -0 "$format" --dry-run --Werror 2>&1) || status=$?
# A file that is not formatted gives one "[-Wclang-format-violations]" error per place; any other
# error, or clang-format's own "Error ..." line, means it did not check.
broken=$(grep -E '^Error |^[^ ]+:[0-9]+:[0-9]+: error: ' <<<"$out" | grep -v -- '-Wclang-format-violations' || true)
if [ -n "$broken" ]; then
  echo "format: clang-format could not check the files:"
  echo "$broken" | sort -u | head -5
  exit 1
fi
[ "$status" = 0 ] || [ -n "$(grep -- '-Wclang-format-violations' <<<"$out")" ] ||
  { echo "format: clang-format failed (status $status) without naming a file"; exit 1; }
bad=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*-Wclang-format-violations.*/\1/p' <<<"$out" | sort -u)
if [ -n "$bad" ]; then
  echo "format: not clang-formatted (fix with clang-format -i):"
  echo "$bad"
  exit 1
fi
echo "format: all files clang-formatted"
