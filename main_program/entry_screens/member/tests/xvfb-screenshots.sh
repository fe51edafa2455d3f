#!/usr/bin/env bash
# Pictures of the member screen in a real X window: copies the laid-out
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
# The installation surveys the member form.
sed -i 's/^VAL_ASSOC_TAISYO=.*\r$/VAL_ASSOC_TAISYO=2\r/' "$work/root/BIN/TZ_HF.ini"
rm -rf "$pictures"
xvfb-run -a -n "${TZ_XVFB_SERVER_NUM:-99}" "$tool" "$work/root/BIN" "$pictures"
for name in frmKumiHyo-new frmKumiHyo-modify frmKumiHyo-modify-chosen; do
  picture=$pictures/$name.png
  [ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $picture"; exit 1; }
done
echo "pictures in $pictures"
