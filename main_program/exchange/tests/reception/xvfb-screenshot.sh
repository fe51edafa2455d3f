#!/usr/bin/env bash
# A picture of the data reception screen in a real X window: copies the
# laid-out demo installation into a temporary folder (start-up writes its
# log), runs the screenshot tool under Xvfb and checks the PNG.
# Usage: xvfb-screenshot.sh <demo root> <screenshot tool> <picture folder>
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/data-accept-screen.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$1" "$work/root"
xvfb-run -a "$2" "$work/root/BIN" "$3"
picture=$3/frmDataAccept.png
[ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $picture"; exit 1; }
echo "picture in $picture"
