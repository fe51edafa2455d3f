#!/usr/bin/env bash
# Pictures of the insurer screen in a real X window: copies the laid-out
# demo installation into a temporary folder, reaches the screen from the
# insurer menu under Xvfb and saves PNGs, kept in the temporary folder
# whose path is printed.
# Usage: xvfb-screenshots.sh <demo root> <screenshot tool>
set -euo pipefail
demo=$1
tool=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/insurer-screens.XXXXXX")
trap 'rm -rf "$work/root"' EXIT
cp -r "$demo" "$work/root"
xvfb-run -a "$tool" "$work/root/BIN" "$work/pictures"
for name in frmHokenshaHyo-new frmHokenshaHyo-modify; do
  picture=$work/pictures/$name.png
  [ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $picture"; exit 1; }
done
echo "pictures in $work/pictures"
