#!/usr/bin/env bash
# Pictures of the household screen in a real X window: copies the laid-out
# demo installation into a temporary folder, reaches the screen from the
# insurer menu under Xvfb and saves PNGs in the folder TZ_PICTURES
# names.
# Usage: xvfb-screenshots.sh <demo root> <screenshot tool>
set -euo pipefail
demo=$1
tool=$2
pictures=${TZ_PICTURES:?the folder for the pictures, set by ctest}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$demo" "$work/root"
rm -rf "$pictures"
xvfb-run -a -n "${TZ_XVFB_SERVER_NUM:-99}" "$tool" "$work/root/BIN" "$pictures"
for name in frmSetai-new frmSetai-modify frmSetai-modify-errorlist frmSetai-modify-chosen; do
  picture=$pictures/$name.png
  [ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $picture"; exit 1; }
done
echo "pictures in $pictures"
