#!/bin/sh
# Runs the grid demo in a virtual display and checks that it saved a
# picture of itself: screenshot-test.sh <xvfb-run> <grid_demo>
set -eu
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$1" -a -n "${TZ_XVFB_SERVER_NUM:-99}" "$2" --screenshot "$out/grid.png"
test -s "$out/grid.png"
