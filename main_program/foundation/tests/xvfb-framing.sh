#!/usr/bin/env bash
# Screens as a real window manager frames them: copies the laid-out demo
# installation into a temporary folder and runs a tool's framing checks
# (FramingChecks.h) under Xvfb with openbox, at scales of 100, 125 and
# 150 %.
# Pictures of the screen go to the folder TZ_PICTURES names, one folder a
# scale. Exits 77 (skipped) where openbox, or xwininfo and xprop that read
# the frames, are not installed.
# Usage: xvfb-framing.sh <demo root> <framing tool>
set -euo pipefail
demo=$1
tool=$2
. "$(dirname "$0")/rounds-on-a-copy.sh"
rounds_on_a_copy "$demo" openbox xwininfo xprop

for scale in 1 1.25 1.5; do
  config=$work/openbox-$scale.xml
  echo "scale $scale"
  QT_SCALE_FACTOR=$scale "$(dirname "$0")/run-under-openbox.sh" --config "$config" 1920x1200 \
    "$tool" "$work/root/BIN" "$pictures/scale-$scale" "$config" ||
    { echo "checks failed at scale $scale"; exit 1; }
done
