#!/usr/bin/env bash
# Pictures of the list screens in a real X window: copies the insurer
# installation of the laid-out demo and its prefecture copy into a
# temporary folder, opens the screens under Xvfb and saves PNGs in the
# folder TZ_PICTURES names.
# Usage: xvfb-screenshots.sh <demo root> <screenshot tool>
set -euo pipefail
demo=$1-prefecture
tool=$2
pictures=${TZ_PICTURES:?the folder for the pictures, set by ctest}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$demo" "$work/root"
cp -r "$1" "$work/insurer"
rm -rf "$pictures"
xvfb-run -a -n "${TZ_XVFB_SERVER_NUM:-99}" "$tool" "$work/root/BIN" "$work/insurer/BIN" "$pictures"
for name in frmOutCsvCiSe-insurer frmOutCsvCiSe-household frmList-household \
  frmSelect-prefecture frmSelect-insurer; do
  picture=$pictures/$name.png
  [ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $picture"; exit 1; }
done
echo "pictures in $pictures"
