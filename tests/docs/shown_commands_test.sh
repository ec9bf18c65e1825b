#!/usr/bin/env bash
# Runs every command README.md and docs/ show, as written and twice (a command that works only
# once, or on a machine that has run something before, fails here), in a fresh clone of the tree
# as it is (its files, no build folder) with an empty home. PROGRAM stands for both programs
# (they share the command line). Each run must end with the status the docs give and not flood
# the terminal (no line more than 10 times in a row, as the park's per-frame numbers were). The
# scripts that build or install on their own (run, test, web, bench, the art, the setups) are
# CI's and a person's: here they must parse, and dev.sh's shown patterns must each match a test.
# The window's own commands (xmaspark with no headless run or subcommand) need a display and are
# left out, and so is a report of a file a command with placeholders wrote. A shown command of
# no known kind fails.
#   tests/docs/shown_commands_test.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
clone="$home/clone"
mkdir "$clone"
(cd "$(dirname "$0")/../.." && git ls-files -z -co --exclude-standard |
  tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$clone"
cd "$clone"
git init -q && git add -A
failed=0
fail() { echo "shown commands: $1"; failed=1; }

# Indented command lines, and commands in backticks without placeholders (FILE, DIR, [...], a|b).
commands=$(
  for doc in README.md docs/*.md; do
    sed -n 's/^    \(\(\.\/\)\?\(scripts\/\|bench\/\|build\/\|xmaspark\)[^#]*\)$/\1/p' "$doc"
    grep -oE '`(\./)?(xmaspark|scripts/[a-z_/]+\.sh|bench/run\.sh)( [^`]*)?`' "$doc" | tr -d '`'
  done | grep -vE '[A-Z]{3,}| [A-Z]( |$)|\.\.\.|\[--|[a-z]\|[a-z]' | sed 's/ *$//' | sort -u)

run_twice() {  # WANTED-STATUS COMMAND...
  local wanted=$1 out status
  shift
  for run in first second; do
    out=$(HOME="$home" bash -c "$*" 2>&1)
    status=$?
    [ "$status" = "$wanted" ] || fail "the $run run of '$*' ended with $status, not $wanted: $(tail -n 3 <<<"$out")"
    [ "$(uniq -c <<<"$out" | awk '$1 > m { m = $1 } END { print m + 0 }')" -le 10 ] ||
      fail "the $run run of '$*' printed one line more than 10 times in a row"
  done
}

while IFS= read -r shown; do
  [ -n "$shown" ] || continue
  read -r first rest <<<"$shown"
  case "$first" in
    xmaspark | xmaspark-headless | build/*/app/xmaspark | build/*/app/xmaspark-headless)
      window=false  # the window's program without a headless run or a subcommand opens the window
      case "$first" in *-headless) ;; *)
        [[ " $rest " =~ \ (--help|--headless|--scenario|audit|components|report|store)\  ]] ||
          window=true ;;
      esac
      $window && continue
      case " $rest " in
        "  " | *" --record "*) ;;  # the program's name in a sentence; the window
        *" report "*) ;;  # reads what a shown --ad-report FILE wrote
        *" audit "*) run_twice 1 "$program $rest" ;;  # the shipped scenes show test ads
        *) run_twice 0 "$program $rest" ;;
      esac ;;
    scripts/check_*.sh | ./scripts/check_*.sh) run_twice 0 "$shown" ;;
    scripts/dev.sh | ./scripts/dev.sh)
      [ -z "$rest" ] || ctest --test-dir "$(dirname "$program")/.." -N --no-tests=error -R "$(eval echo "$rest")" >/dev/null ||
        fail "'$shown' matches no test" ;;
    scripts/run.sh | ./scripts/run.sh | scripts/test.sh | ./scripts/test.sh | scripts/web.sh | ./scripts/web.sh | \
      bench/run.sh | scripts/art/*.sh | scripts/setup_*.sh | scripts/layers.sh)
      bash -n "${first#./}" || fail "'$first' is not a script that parses" ;;
    *) fail "'$shown': no rule here runs this kind of command" ;;
  esac
done <<<"$commands"
[ "$failed" = 0 ] && echo "shown commands: $(wc -l <<<"$commands") commands hold"
exit "$failed"
