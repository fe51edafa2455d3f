#!/usr/bin/env bash
# A run of the demo stopped anywhere (killed with everything it started, as
# when the machine stops) never stands in the way of the next: the next run
# lays the sites out whole again, byte for byte as a run never stopped.
#   stopped-run-demo.sh <source-dir> <build-dir>
set -uo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 <source-dir> <build-dir>" >&2
  exit 2
fi
src=$(realpath -- "$1")
build=$(realpath -- "$2")
export LC_ALL=C TZSYS_FIXED_TIME=20261214050607
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
sites=("$root" "$root-association" "$root-prefecture")
failures=0

run() {
  "$src/scripts/run-demo.sh" "$build" "$root" >"$work/run.out" 2>&1
}

started=$(date +%s%N)
run || { cat "$work/run.out"; echo "FAIL: the first run failed"; exit 1; }
run_ms=$(( ($(date +%s%N) - started) / 1000000 ))
mkdir "$work/whole"
for site in "${sites[@]}"; do cp -a "$site" "$work/whole/"; done

# Stops spread over a run: while it removes the sites of the one before,
# lays out the installation and the prefecture's copy, and receives the
# samples into the association's.
for eighth in 1 2 3 4 5 6 7; do
  setsid "$src/scripts/run-demo.sh" "$build" "$root" >/dev/null 2>&1 &
  leader=$!
  sleep "$(awk -v ms="$run_ms" -v k="$eighth" 'BEGIN { printf "%.3f", ms * k / 8000 }')"
  kill -KILL -- "-$leader" 2>/dev/null
  wait "$leader" 2>/dev/null
  if ! run; then
    echo "FAIL: the run after a stop at $eighth/8 of a run failed:"
    cat "$work/run.out"
    failures=$((failures + 1))
    continue
  fi
  for site in "${sites[@]}"; do
    diff -r "$work/whole/${site##*/}" "$site" >/dev/null ||
      { echo "FAIL: ${site##*/} differs after a stop at $eighth/8 of a run"; failures=$((failures + 1)); }
  done
done

[ $failures -eq 0 ] && echo "demo sites whole after runs stopped at 7 moments (a run: $run_ms ms)"
exit $((failures > 0))
