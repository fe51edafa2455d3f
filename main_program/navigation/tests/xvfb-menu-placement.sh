#!/usr/bin/env bash
# Where the basic settings screen and the processing menu open, round after
# round, on a copy of the laid-out demo installation under Xvfb with
# openbox at 1920x1080: first on a quiet computer, then beside busy
# processes. Pictures of failed rounds go to the folder TZ_PICTURES names.
# Exits 77 (skipped) where openbox, or xwininfo and xprop that read the
# frames, are not installed.
# Usage: xvfb-menu-placement.sh <demo root> <tool> [rounds] [busy processes]
set -euo pipefail
demo=$1
tool=$2
rounds=${3:-30}
busy=${4:-4}
for program in openbox xwininfo xprop; do
  command -v $program >/dev/null || { echo "$program is not installed"; exit 77; }
done
pictures=${TZ_PICTURES:?the folder for the pictures, set by ctest}
work=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
  rmdir "$pictures" 2>/dev/null || echo "pictures in $pictures"
}
trap finish EXIT
rm -rf "$pictures"
cp -r "$demo" "$work/root"

# Openbox starts the rounds once it manages the screen and ends with them.
cat >"$work/rounds.sh" <<'ROUNDS'
#!/bin/sh
"$@"
echo $? >"$ROUNDS_STATUS"
openbox --exit
ROUNDS
chmod +x "$work/rounds.sh"

run() {
  local config=$work/openbox-$1.xml
  echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$config"
  ROUNDS_STATUS=$work/status-$1 xvfb-run -a -s "-screen 0 1920x1080x24" \
    openbox --config-file "$config" \
    --startup "$work/rounds.sh $tool $work/root/BIN $pictures/$1 $config $rounds"
  [ "$(cat "$work/status-$1" 2>/dev/null)" = 0 ] || { echo "rounds failed $1"; exit 1; }
}

echo "on a quiet computer"
run quiet
echo "beside $busy busy processes"
for _ in $(seq "$busy"); do
  sh -c 'while :; do :; done' &
  pids+=($!)
done
run busy
