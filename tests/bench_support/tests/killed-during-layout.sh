#!/usr/bin/env bash
# A benchmark given no installation and killed with kill -9 (it alone, not
# what it started) while it lays the demo out takes the layout with it: once
# the folder it laid out in is removed, no process of the layout is left to
# make it again, and nothing is left in the temporary folder. The layout is
# held stopped as the benchmark is killed, so that one going on shows
# however fast the removal.
#   killed-during-layout.sh <probe: a benchmark's start, laying the demo out>
set -uo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 <probe>" >&2
  exit 2
fi
probe=$1
work=$(mktemp -d)
bench=
layout=
trap '[ -z "$bench" ] || kill -KILL "$bench" 2>/dev/null; rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Whether the process is there and has not ended.
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null)
  [ -n "$state" ] && [ "${state:0:1}" != Z ]
}

# Waits up to 30 s for the command to fail.
wait_until_not() {
  for _ in $(seq 3000); do
    "$@" || return 0
    sleep 0.01
  done
  return 1
}

"$probe" 2>"$work/probe.err" &
bench=$!
# The layout at the prefecture's copy, its scratch copy made.
prefecture_being_made() { compgen -G "$TMPDIR/*/root-prefecture/IN_DATA" >/dev/null; }
wait_until_not eval '! prefecture_being_made && running "$bench"'
folder=$(compgen -G "$TMPDIR/*/root-prefecture/IN_DATA" | head -n 1)
folder=${folder%/root-prefecture/IN_DATA}
layout=$(pgrep -P "$bench" -f lay-out-demo.sh | head -n 1)
if [ -z "$folder" ] || [ -z "$layout" ]; then
  cat "$work/probe.err"
  echo "FAIL: the benchmark's layout was not seen making the prefecture's copy"
  exit 1
fi

kill -STOP "$layout"
kill -KILL "$bench"
wait "$bench" 2>/dev/null
bench=
wait_until_not pgrep -f "bench-folder-reaper $folder" >/dev/null ||
  fail "the benchmark's folder was not removed within 30 s of its end"
[ ! -e "$folder" ] || fail "the benchmark's folder is left: $folder"
if running "$layout"; then
  fail "the layout goes on after the benchmark was killed and its folder removed"
  kill -CONT "$layout"
  wait_until_not running "$layout" || fail "the layout did not end within 30 s"
fi
[ -z "$(ls -A "$TMPDIR")" ] ||
  fail "left in the temporary folder: $(cd "$TMPDIR" && find . -maxdepth 3 | head -n 10 | tr '\n' ' ')"

[ $failures -eq 0 ] && echo "a benchmark killed during its layout took the layout with it and left nothing"
exit $((failures > 0))
