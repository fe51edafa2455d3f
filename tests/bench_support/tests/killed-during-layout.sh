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
trap '[ -z "$bench" ] || kill -KILL "$bench" 2>/dev/null; rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Read from /proc, which every Linux has, rather than with ps.
# Whether the process is there and has not ended.
running() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat:0:1}" != Z ]
}

# The child of process $1 whose command line holds $2.
child_naming() {
  local proc stat args
  for proc in /proc/[0-9]*; do
    read -r stat 2>/dev/null <"$proc/stat" || continue
    stat=${stat##*) }
    stat=${stat#* }
    [ "${stat%% *}" = "$1" ] || continue
    mapfile -d '' args 2>/dev/null <"$proc/cmdline" || continue
    case " ${args[*]} " in *"$2"*) echo "${proc#/proc/}" && return ;; esac
  done
}

# Waits up to 30 s for the command to succeed.
wait_for() {
  for _ in $(seq 3000); do
    "$@" && return 0
    sleep 0.01
  done
  return 1
}

"$probe" 2>"$work/probe.err" &
bench=$!
# The layout at the prefecture's copy, its scratch copy made; or the
# benchmark ended before.
at_prefecture() { compgen -G "$TMPDIR/*/root-prefecture/IN_DATA" >/dev/null || ! running "$bench"; }
wait_for at_prefecture
folder=$(compgen -G "$TMPDIR/*/root-prefecture/IN_DATA" | head -n 1)
folder=${folder%/root-prefecture/IN_DATA}
layout=$(child_naming "$bench" /lay-out-demo.sh)
reaper=$(child_naming "$bench" "bench-folder-reaper $folder")
if [ -z "$folder" ] || [ -z "$layout" ] || [ -z "$reaper" ]; then
  cat "$work/probe.err"
  echo "FAIL: the benchmark's layout was not seen making the prefecture's copy"
  exit 1
fi

kill -STOP "$layout"
kill -KILL "$bench"
wait "$bench" 2>/dev/null
bench=
reaper_ended() { ! running "$reaper"; }
wait_for reaper_ended || fail "the benchmark's folder was not removed within 30 s of its end"
[ ! -e "$folder" ] || fail "the benchmark's folder is left: $folder"
if running "$layout"; then
  fail "the layout goes on after the benchmark was killed and its folder removed"
  kill -CONT "$layout"
  layout_ended() { ! running "$layout"; }
  wait_for layout_ended || fail "the layout did not end within 30 s"
fi
[ -z "$(ls -A "$TMPDIR")" ] ||
  fail "left in the temporary folder: $(cd "$TMPDIR" && find . -maxdepth 3 | head -n 10 | tr '\n' ' ')"

[ $failures -eq 0 ] && echo "a benchmark killed during its layout took the layout with it and left nothing"
exit $((failures > 0))
