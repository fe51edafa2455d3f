#!/usr/bin/env bash
# Pictures of the navigation screens in a real X window on a copy of the
# laid-out demo installation: shows each screen under Xvfb and saves it as a
# PNG in the folder TZ_PICTURES names.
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
for screen in frmConfig frmSelectHokensya frmMenu frmSagyoKbn frmMenuTodofuken; do
  picture=$pictures/$screen.png
  [ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $picture"; exit 1; }
done
echo "pictures of every screen saved in $pictures"
