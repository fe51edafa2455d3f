#!/usr/bin/env bash
# Pictures of the attachment-sheet screens in a real X window on a copy of
# the laid-out demo installation whose store holds the municipality's
# household samples; the pictures go to the folder TZ_PICTURES names.
# Usage: xvfb-screenshots.sh <demo root> <screenshot tool>
set -euo pipefail
demo=$1
tool=$2
pictures=${TZ_PICTURES:?the folder for the pictures, set by ctest}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$demo" "$work/root"
cat "$work/root/samples/municipality/se_clean.txt" "$work/root/samples/municipality/se_findings.txt" \
  >"$work/root/DATA/TZ_R08_CYOSA_SE.txt"
rm -rf "$pictures"
xvfb-run -a -n "${TZ_XVFB_SERVER_NUM:-99}" "$tool" "$work/root/BIN" "$pictures"
for screen in frmAppendSe frmAppendKmIdSe; do
  picture=$pictures/$screen.png
  [ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $picture"; exit 1; }
done
echo "pictures of both screens saved in $pictures"
