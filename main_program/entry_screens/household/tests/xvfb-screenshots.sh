#!/usr/bin/env bash
# Pictures of the household screen in a real X window: lays the demo
# installation out in a temporary folder, reaches the screen from the
# insurer menu under Xvfb and saves PNGs, kept in a temporary folder
# whose path is printed.
# Usage: xvfb-screenshots.sh <source-dir> <build-dir> <screenshot tool>
set -euo pipefail
src=$1
build=$2
tool=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/household-screens.XXXXXX")
trap 'rm -rf "$work/root"' EXIT
"$src/scripts/lay-out-demo.sh" "$build" "$work/root" >/dev/null
xvfb-run -a "$tool" "$work/root/BIN" "$work/pictures"
for name in frmSetai-new frmSetai-modify frmSetai-modify-errorlist; do
  picture=$work/pictures/$name.png
  [ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $picture"; exit 1; }
done
echo "pictures in $work/pictures"
