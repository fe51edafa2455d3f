#!/usr/bin/env bash
# Pictures of the insurer list and its file screen in a real X window on a
# copy of the prefecture's demo installation; the pictures go to the
# folder TZ_PICTURES names.
# Usage: xvfb-screenshots.sh <prefecture demo root> <screenshot tool>
set -euo pipefail
demo=$1
tool=$2
pictures=${TZ_PICTURES:?the folder for the pictures, set by ctest}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$demo" "$work/root"
rm -rf "$pictures"
xvfb-run -a -n "${TZ_XVFB_SERVER_NUM:-99}" "$tool" "$work/root/BIN" "$pictures"
for name in frmHokensyaList frmMakeHokensyaList insurer-list-file-viewer frmMakeHokensyaList-written; do
  picture=$pictures/$name.png
  [ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $picture"; exit 1; }
done
echo "pictures saved in $pictures"
