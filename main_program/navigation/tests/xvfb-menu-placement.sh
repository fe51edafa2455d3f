#!/usr/bin/env bash
# Where the basic settings screen and the processing menu open, round after
# round, on a copy of the laid-out demo installation under Xvfb with
# openbox at 1920x1080: first on a quiet computer, then beside busy
# processes. Pictures of failed rounds go to the folder TZ_PICTURES names.
# Exits 77 (skipped) where openbox, or xwininfo and xprop that read the
# frames, are not installed.
# Usage: xvfb-menu-placement.sh <demo root> <tool> [rounds] [busy processes]
set -euo pipefail
demo=$1
tool=$2
rounds=${3:-30}
busy=${4:-4}
. "$(dirname "$0")/../../foundation/tests/rounds-on-a-copy.sh"
rounds_on_a_copy "$demo" openbox xwininfo xprop

run() {
  local config=$work/openbox-$1.xml
  "$(dirname "$0")/../../foundation/tests/run-under-openbox.sh" --config "$config" 1920x1080 \
    "$tool" "$work/root/BIN" "$pictures/$1" "$config" "$rounds" || { echo "rounds failed $1"; exit 1; }
}

echo "on a quiet computer"
run quiet
echo "beside $busy busy processes"
start_busy "$busy"
run busy
