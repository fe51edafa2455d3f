#!/usr/bin/env bash
# A run of the demo stopped anywhere (killed with everything it started, as
# when the machine stops) never stands in the way of the next: the next run
# lays the sites out whole again, byte for byte as a run never stopped, and
# nothing of the stopped run is left in the temporary folder, where no run
# would take it.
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
# The runs' own temporary folder, looked into after every stop.
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

run() {
  "$src/scripts/run-demo.sh" "$build" "$root" >"$work/run.out" 2>&1
}

# A run in a process group of its own, for the stop to kill whole.
start_run() {
  setsid "$src/scripts/run-demo.sh" "$build" "$root" >/dev/null 2>&1 &
  leader=$!
}

# Kills the run started with everything it started, runs again and checks
# that the sites are whole and the temporary folder empty.
stop_and_run_again() {
  local moment=$1 site
  kill -KILL -- "-$leader" 2>/dev/null
  wait "$leader" 2>/dev/null
  if ! run; then
    fail "the run after a stop $moment failed:"
    cat "$work/run.out"
  else
    for site in "${sites[@]}"; do
      diff -r "$work/whole/${site##*/}" "$site" >/dev/null || fail "${site##*/} differs after a stop $moment"
    done
  fi
  if [ -n "$(ls -A "$TMPDIR")" ]; then
    fail "a stop $moment left in the temporary folder: $(cd "$TMPDIR" && du -sh -- * .[!.]* 2>/dev/null | tr '\n\t' '; ')"
    find "$TMPDIR" -mindepth 1 -delete
  fi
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
  start_run
  sleep "$(awk -v ms="$run_ms" -v k="$eighth" 'BEGIN { printf "%.3f", ms * k / 8000 }')"
  stop_and_run_again "at $eighth/8 of a run"
done

# A stop while the prefecture's copy is made from its scratch copy of the
# installation, seen by the copy's received-files folder coming: the sites
# removed first, so that the one of the run before does not show.
for site in "${sites[@]}"; do rm -rf -- "$site"; done
start_run
for _ in $(seq 3000); do
  [ -d "$root-prefecture/IN_DATA" ] || ! kill -0 "$leader" 2>/dev/null && break
  sleep 0.01
done
[ -d "$root-prefecture/IN_DATA" ] || fail "no prefecture's copy was being made to stop the run at"
stop_and_run_again "while the prefecture's copy was made"

[ $failures -eq 0 ] && echo "demo sites whole, nothing left in TMPDIR, after runs stopped at 8 moments (a run: $run_ms ms)"
exit $((failures > 0))
