#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build folder and runs
# each for a bounded time on a copy of its seed folder. Exits non-zero when a
# target finds a crash.
#   FUZZ_SECONDS  seconds per target (default 60)
#   FUZZ_BUILD    build folder (default build-fuzz)
#   JOBS          compile jobs, and targets run, at once (default: as many
#                 as there are processors)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
at_once=${JOBS:-$(nproc)}

# target name and seed folder (relative to the repository)
targets=(
  "layout_reader_fuzz report_layout/tests/data"
  "fuzz_ini_file demo/root/BIN"
  "brn_table_fuzz demo/root/TXT_DB"
  "store_reader_fuzz data_store/fuzz/seeds"
  "reception_input_fuzz reception/fuzz/seeds"
  "err_msg_table_fuzz rule_checks/rule_table/fuzz/seeds"
)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWITH_FUZZERS=ON -DWITH_GUI=OFF -DWITH_BENCHMARKS=OFF >/dev/null
names=()
for entry in "${targets[@]}"; do names+=("${entry%% *}"); done
cmake --build "$build" -j "$at_once" --target "${names[@]}"
build=$(cd "$build" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# Each target runs in the work folder with its corpus folder named relative
# to it, as a person runs a fuzzer by hand: the targets change folder while
# they run and must come back for libFuzzer to add its findings there. The
# artifact folder stays absolute, since a crash may come while a target is
# in a folder of its own.
cd "$work"
# One target on its corpus; its report goes to <name>.out.
fuzz() {
  local name=$1 seeds=$2
  mkdir -p "$name-corpus" "$name-artifacts"
  cp -r "$seeds"/. "$name-corpus"/
  local binary before
  binary=$(find "$build" -type f -name "$name" -perm -u+x | head -n 1)
  before=$(find "$name-corpus" -type f | wc -l)
  echo "== $name: ${seconds}s on $before seeds"
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$work/$name-artifacts/" "$name-corpus" 2>"$name.log"; then
    tail -n 40 "$name.log"
    mkdir -p "$build/fuzz-artifacts"
    cp "$work/$name-artifacts"/* "$build/fuzz-artifacts/" 2>/dev/null || true
    echo "$name: crash found (inputs kept in $build/fuzz-artifacts)"
    return 1
  fi
  grep -E "^(#[0-9]+ *DONE|Done)" "$name.log" | tail -n 1 || true
  echo "   corpus: $before seeds, $(find "$name-corpus" -type f | wc -l) inputs after the run"
}
# The targets run side by side, each on one core, at most JOBS at once;
# their reports follow in the order of the list.
pids=()
for entry in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do sleep 1; done
  fuzz "${entry%% *}" "$root/${entry#* }" >"${entry%% *}.out" 2>&1 &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "${targets[$i]%% *}.out"
done
exit $status
