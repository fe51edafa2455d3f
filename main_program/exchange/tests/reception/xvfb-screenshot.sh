#!/usr/bin/env bash
# A picture of the data reception screen in a real X window: copies the
# laid-out demo installation into a temporary folder (start-up writes its
# log), runs the screenshot tool under Xvfb and checks the PNG.
# Usage: xvfb-screenshot.sh <demo root> <screenshot tool> <picture file>
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/data-accept-screen.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$1" "$work/root"
xvfb-run -a "$2" "$work/root/BIN" "$3"
[ "$(head -c 4 "$3" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture $3"; exit 1; }
echo "picture in $3"
