#!/usr/bin/env bash
# The check of run-demo-twice.sh --keep, which shows that `make run` in a
# test leaves the user's sites alone, catches runs that lay such sites out
# afresh: on a stand-in for them in a temporary folder, laid out with a
# file a user left in its OUT_DATA, runs into the stand-in must fail the
# check and name what they changed.
#   keep-check-self-test.sh <source-dir> <build-dir>
set -uo pipefail
src=$(realpath -- "$1")
build=$(realpath -- "$2")
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stand_in=$work/demo-root

"$src/scripts/lay-out-demo.sh" "$build" "$stand_in" >"$work/lay-out.out" 2>&1 || {
  cat "$work/lay-out.out"
  echo "FAIL: no stand-in laid out"
  exit 1
}
echo "left here by a user" >"$stand_in/OUT_DATA/own-file.txt"

if "$(dirname "$0")/run-demo-twice.sh" --keep "$stand_in" "$src" "$build" "$stand_in" >"$work/check.out" 2>&1; then
  cat "$work/check.out"
  echo "FAIL: runs that laid out the kept sites afresh passed the check"
  exit 1
fi
if ! grep -qF "FAIL: the runs changed the sites at $stand_in " "$work/check.out" ||
  ! grep -qxF "  removed: $stand_in/OUT_DATA/own-file.txt" "$work/check.out"; then
  cat "$work/check.out"
  echo "FAIL: the check does not name the user's file the runs removed"
  exit 1
fi
echo "the check names the user's file that runs into the kept sites removed"
