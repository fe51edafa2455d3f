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
  exec xvfb-run -a -n "${TZ_XVFB_SERVER_NUM:-99}" "${screen[@]}" "$@"
fi
exec "$(dirname "$0")/../../../foundation/tests/run-under-openbox.sh" 1280x1024 "$@"
