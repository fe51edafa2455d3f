#!/usr/bin/env bash
# A picture of the data reception screen in a real X window: copies the
# laid-out demo installation into a temporary folder (start-up writes its
# log), runs the screenshot tool under Xvfb and checks the PNG, saved in
# the folder TZ_PICTURES names.
# Usage: xvfb-screenshot.sh <demo root> <screenshot tool>
set -euo pipefail
pictures=${TZ_PICTURES:?the folder for the pictures, set by ctest}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$1" "$work/root"
rm -rf "$pictures"
xvfb-run -a -n "${TZ_XVFB_SERVER_NUM:-99}" "$2" "$work/root/BIN" "$pictures"
picture=$pictures/frmDataAccept.png
[ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $picture"; exit 1; }
echo "picture in $picture"
