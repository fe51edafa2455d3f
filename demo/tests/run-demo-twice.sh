#!/usr/bin/env bash
# `make run` started twice, without a display: the second run leaves every
# site (the insurer's installation, the association's and the prefecture's
# copies) byte for byte as the first did, with the samples received once,
# and each site holds the printouts' layouts in its [DIR]WR folder under
# the [WR] names. The sites of the second run stay for the tests that start
# the program on them.
# Usage: run-demo-twice.sh <source-dir> <build-dir> <root>
set -uo pipefail
src=$1
build=$2
root=$3
export LC_ALL=C TZSYS_FIXED_TIME=20261214050607
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
sites=("$root" "$root-association" "$root-prefecture")

for run in 1 2; do
  if ! "$src/scripts/run-demo.sh" "$build" "$root" >"$work/run-$run.out" 2>&1; then
    cat "$work/run-$run.out"
    echo "FAIL: run $run of run-demo.sh failed"
    exit 1
  fi
  if [ $run = 1 ]; then
    mkdir "$work/first"
    for site in "${sites[@]}"; do cp -a "$site" "$work/first/"; done
  fi
done

for site in "${sites[@]}"; do
  name=${site##*/}
  [ -f "$site/BIN/TZ_HF.ini" ] || { fail "$name was not laid out"; continue; }
  diff -rq "$work/first/$name" "$site" || fail "$name differs after the second run"

  ini=$site/BIN/TZ_HF.ini
  wr=$(sed -n '/^\[DIR\]/,/^\[/{s/^WR=\\\(.*\)\r$/\1/p}' "$ini")
  layouts=0
  while IFS='=' read -r key file; do
    layouts=$((layouts + 1))
    cmp -s "$build/WR/$key.wr3" "$site/$wr/$file" || fail "$name has no layout $wr/$file of [WR]$key"
  done < <(sed -n '/^\[WR\]/,/^\[/{s/^\(WR_[A-Z_]*\)=\(.*\)\r$/\1=\2/p}' "$ini")
  [ $layouts -gt 0 ] || fail "$name names no layout under [WR]"
done

# The samples were received: the stores of the insurer and the association.
for site in "$root" "$root-association"; do
  [ -n "$(find "$site/DATA" -type f -size +0)" ] || fail "${site##*/} received no sample"
done

[ $failures -eq 0 ] && echo "demo sites: the same after a second run, each with its layouts"
exit $((failures > 0))
