#!/usr/bin/env bash
# The prefecture's file screens opened round after round on a small scaled
# screen (1024x768 with a panel of 40 pixels at its foot, at 125 and 150 %)
# under Xvfb with openbox, on a copy of the prefecture copy of the laid-out
# demo installation: first on a quiet computer, then beside busy processes.
# Pictures of each screen's first opening and of failed rounds go to the
# folder TZ_PICTURES names. Exits 77 (skipped) where openbox, or xwininfo
# and xprop that read the frames, are not installed.
# Usage: xvfb-framing.sh <demo root> <framing tool> [rounds] [busy processes]
set -euo pipefail
demo=$1-prefecture
tool=$2
rounds=${3:-3}
busy=${4:-6}
. "$(dirname "$0")/../../foundation/tests/rounds-on-a-copy.sh"
rounds_on_a_copy "$demo" openbox xwininfo xprop

run() {
  for scale in 1.25 1.5; do
    local config=$work/openbox-$1-$scale.xml
    echo "$1, scale $scale"
    QT_SCALE_FACTOR=$scale "$(dirname "$0")/../../foundation/tests/run-under-openbox.sh" \
      --config "$config" 1024x768 "$tool" "$work/root/BIN" "$pictures/$1-$scale" "$config" 40 \
      "$rounds" || { echo "rounds failed $1 at scale $scale"; exit 1; }
  done
}

run quiet
start_busy "$busy"
run busy
