#!/usr/bin/env bash
# Pictures of the prefecture's intake and save screens in a real X window:
# copies the prefecture copy of the laid-out demo into a temporary folder,
# reaches the screens from the prefecture menu under Xvfb and saves PNGs,
# kept in the temporary folder whose path is printed.
# Usage: xvfb-prefecture-files.sh <demo root> <screenshot tool>
set -euo pipefail
demo=$1-prefecture
tool=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/prefecture-files.XXXXXX")
trap 'rm -rf "$work/root"' EXIT
cp -r "$demo" "$work/root"
xvfb-run -a "$tool" "$work/root/BIN" "$work/pictures"
for name in frmFileRead frmFileSave; do
  picture=$work/pictures/$name.png
  [ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $picture"; exit 1; }
done
echo "pictures in $work/pictures"
