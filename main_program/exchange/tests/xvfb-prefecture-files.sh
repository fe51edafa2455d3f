#!/usr/bin/env bash
# Pictures of the prefecture's intake and save screens in a real X window:
# copies the prefecture copy of the laid-out demo into a temporary folder,
# reaches the screens from the prefecture menu under Xvfb and saves PNGs
# in the folder TZ_PICTURES names.
# Usage: xvfb-prefecture-files.sh <demo root> <screenshot tool>
set -euo pipefail
demo=$1-prefecture
tool=$2
pictures=${TZ_PICTURES:?the folder for the pictures, set by ctest}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$demo" "$work/root"
rm -rf "$pictures"
xvfb-run -a -n "${TZ_XVFB_SERVER_NUM:-99}" "$tool" "$work/root/BIN" "$pictures"
for name in frmFileRead frmFileSave; do
  picture=$pictures/$name.png
  [ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $picture"; exit 1; }
done
echo "pictures in $pictures"
