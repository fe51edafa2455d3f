#!/usr/bin/env bash
# The check of run-demo-twice.sh --keep, which shows that `make run` in a
# test leaves the user's sites alone, on a stand-in for those sites in a
# temporary folder: a clerk working in the stand-in while runs lay out
# other sites (forms received, settings saved, the system's temporary files
# coming and going, a submission file withdrawn) fails nothing; runs that
# lay the stand-in out afresh fail the check, which names the file a user
# left there. The stand-in lies deep enough for its prefecture's copy to
# pass the data store's reach, which its layout warns about.
#   keep-check-self-test.sh <source-dir> <build-dir>
set -uo pipefail
src=$(realpath -- "$1")
build=$(realpath -- "$2")
unset DISPLAY WAYLAND_DISPLAY
export TZSYS_FIXED_TIME=20261214050607
work=$(mktemp -d)
clerk=
trap '[ -z "$clerk" ] || kill "$clerk" 2>/dev/null; rm -rf "$work"' EXIT
stand_in=$work/a-folder-deep-enough-for-the-prefecture-copy-to-pass-the-store-limit/demo-root
check=$(dirname "$0")/run-demo-twice.sh

"$src/scripts/run-demo.sh" "$build" "$stand_in" >"$work/lay-out.out" 2>&1 || {
  cat "$work/lay-out.out"
  echo "FAIL: no stand-in laid out"
  exit 1
}
if ! grep -qxF "run-demo: warning: the prefecture's copy $stand_in-prefecture" "$work/lay-out.out"; then
  cat "$work/lay-out.out"
  echo "FAIL: no warning that the stand-in's prefecture copy is too deep for the data store"
  exit 1
fi
echo "left here by a user" >"$stand_in/OUT_DATA/own-file.txt"

# What a clerk's program does to the stand-in, round after round: a
# reception into its store and the settings saved, each written to a
# temporary file and renamed over the old one. A store's temporary file
# and a submission file that are there as the check starts go meanwhile.
echo "being written" >"$stand_in/DATA/.TZ_R08_CYOSA_SE.txt.tmp-clerk-1-a1b2c3"
echo "submitted" >"$stand_in/OUT_DATA/TZ_R08_13104_SE.txt"
clerk_works() {
  local sample ini=$stand_in/BIN/TZ_HF.ini temporary
  sample=$(ls "$stand_in"/samples/municipality/se_*.txt | head -n 1)
  sleep 2
  rm -f "$stand_in/DATA/.TZ_R08_CYOSA_SE.txt.tmp-clerk-1-a1b2c3" "$stand_in/OUT_DATA/TZ_R08_13104_SE.txt"
  while :; do
    (cd "$stand_in/BIN" && ./Tz_Data_Read_HF 1 2 "$sample") >/dev/null 2>&1
    temporary=$(mktemp "$stand_in/BIN/.TZ_HF.ini.tmp-clerk-$$-XXXXXX")
    cp "$ini" "$temporary" && mv -f "$temporary" "$ini"
    sleep 0.2
  done
}
clerk_works &
clerk=$!
"$check" --keep "$stand_in" "$src" "$build" "$work/runs/demo-root" >"$work/kept.out" 2>&1
kept=$?
kill "$clerk" && wait "$clerk" 2>/dev/null
clerk=
if [ $kept -ne 0 ]; then
  cat "$work/kept.out"
  echo "FAIL: a clerk's work in the kept sites failed the check"
  exit 1
fi

if "$check" --keep "$stand_in" "$src" "$build" "$stand_in" >"$work/check.out" 2>&1; then
  cat "$work/check.out"
  echo "FAIL: runs that laid out the kept sites afresh passed the check"
  exit 1
fi
if ! grep -qF "FAIL: the runs changed the sites at $stand_in " "$work/check.out" ||
  ! grep -qxF "  replaced: $stand_in" "$work/check.out" ||
  ! grep -qxF "  removed: $stand_in/OUT_DATA/own-file.txt" "$work/check.out"; then
  cat "$work/check.out"
  echo "FAIL: the check does not name the site made anew and the user's file the runs removed"
  exit 1
fi
echo "a clerk's work in the kept sites passes the check; runs that lay them out afresh fail it, named"
