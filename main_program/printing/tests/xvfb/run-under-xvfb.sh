#!/usr/bin/env bash
# Runs a test program in a real X window under Xvfb, with no window
# manager or under openbox, which frames windows and hands the keyboard
# over as a desktop does. Exits 77 (skipped) under openbox where it is not
# installed.
# Usage: run-under-xvfb.sh none|openbox <program> [arguments]
set -euo pipefail
manager=$1
shift
screen=(-s "-screen 0 1280x1024x24")
if [ "$manager" = none ]; then
  exec xvfb-run -a "${screen[@]}" "$@"
fi
command -v openbox >/dev/null || { echo "openbox is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$work/openbox.xml"
# Openbox starts the program once it manages the screen and ends with it.
cat >"$work/run.sh" <<'RUN'
#!/bin/sh
"$@"
echo $? >"$STATUS"
openbox --exit
RUN
chmod +x "$work/run.sh"
STATUS=$work/status xvfb-run -a "${screen[@]}" openbox --config-file "$work/openbox.xml" \
  --startup "$work/run.sh $*"
exit "$(cat "$work/status" 2>/dev/null || echo 1)"
