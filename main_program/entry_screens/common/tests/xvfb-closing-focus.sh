#!/usr/bin/env bash
# The window an entry form was opened from has the keyboard once the form,
# typed in, is closed through the question whether to store it: copies the
# laid-out demo installation into a temporary folder and runs the rounds
# under Xvfb with openbox at 1600x1200, with busy processes beside them as
# on a busy computer. Pictures of failed rounds go to the folder
# TZ_PICTURES names. Exits 77 (skipped) where openbox or xprop,
# which reads the active window, is not installed.
# Usage: xvfb-closing-focus.sh <demo root> <tool> [rounds per form] [busy processes]
set -euo pipefail
demo=$1
tool=$2
rounds=${3:-6}
busy=${4:-4}
for program in openbox xprop; do
  command -v $program >/dev/null || { echo "$program is not installed"; exit 77; }
done
pictures=${TZ_PICTURES:?the folder for the pictures, set by ctest}
work=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
  # Nothing to look at when every round held.
  rmdir "$pictures" 2>/dev/null || echo "pictures in $pictures"
}
trap finish EXIT
rm -rf "$pictures"
cp -r "$demo" "$work/root"
# The member form surveyed too, so that the menu offers all three.
sed -i 's/^VAL_ASSOC_TAISYO=1/VAL_ASSOC_TAISYO=2/' "$work/root/BIN/TZ_HF.ini"

# Openbox starts the rounds once it manages the screen and ends with them.
cat >"$work/rounds.sh" <<'ROUNDS'
#!/bin/sh
"$@"
echo $? >"$ROUNDS_STATUS"
openbox --exit
ROUNDS
chmod +x "$work/rounds.sh"
config=$work/openbox.xml
echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$config"

for _ in $(seq "$busy"); do
  sh -c 'while :; do :; done' &
  pids+=($!)
done
ROUNDS_STATUS=$work/status xvfb-run -a -s "-screen 0 1600x1200x24" openbox --config-file "$config" \
  --startup "$work/rounds.sh $tool $work/root/BIN $pictures $rounds"
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || { echo "rounds failed"; exit 1; }
