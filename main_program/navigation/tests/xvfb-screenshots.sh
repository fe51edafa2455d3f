#!/usr/bin/env bash
# Pictures of the navigation screens in a real X window on the demo
# installation: lays the installation out from a build, shows each screen
# under Xvfb and saves it as a PNG.
# Usage: xvfb-screenshots.sh <source-dir> <build-dir> <screenshot tool>
set -euo pipefail
src=$1
build=$2
tool=$3
work=$build/xvfb-navigation
rm -rf "$work"
mkdir -p "$work"
"$src/scripts/lay-out-demo.sh" "$build" "$work/root" >/dev/null
xvfb-run -a "$tool" "$work/root/BIN" "$work/pictures"
for screen in frmConfig frmSelectHokensya frmMenu frmSagyoKbn frmMenuTodofuken; do
  picture=$work/pictures/$screen.png
  [ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $picture"; exit 1; }
done
echo "pictures in $work/pictures"
