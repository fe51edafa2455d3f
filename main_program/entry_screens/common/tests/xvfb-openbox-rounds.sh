#!/usr/bin/env bash
# Runs a tool of rounds on the entry forms as a clerk meets them on a busy
# computer: copies the laid-out demo installation into a temporary folder
# and runs the tool under Xvfb with openbox at 1600x1200, with busy
# processes beside it. The tool's pictures go to the folder TZ_PICTURES
# names. Exits 77 (skipped) where openbox, or xprop and xmessage, with
# which the tools read the active window and bring up another program, are
# not installed.
# Usage: xvfb-openbox-rounds.sh <demo root> <tool> [rounds per form] [busy processes]
set -euo pipefail
demo=$1
tool=$2
rounds=${3:-6}
busy=${4:-4}
. "$(dirname "$0")/../../../foundation/tests/rounds-on-a-copy.sh"
rounds_on_a_copy "$demo" openbox xprop xmessage
# The member form surveyed too, so that the menu offers all three.
sed -i 's/^VAL_ASSOC_TAISYO=1/VAL_ASSOC_TAISYO=2/' "$work/root/BIN/TZ_HF.ini"

start_busy "$busy"
"$(dirname "$0")/../../../foundation/tests/run-under-openbox.sh" 1600x1200 \
  "$tool" "$work/root/BIN" "$pictures" "$rounds" || { echo "rounds failed"; exit 1; }
