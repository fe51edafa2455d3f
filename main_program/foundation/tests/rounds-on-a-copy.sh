# Sourced by the scripts that run a tool's rounds in a real X session on a
# copy of a laid-out demo installation, quiet and beside busy processes.
# After `rounds_on_a_copy <installation> <program>...`: exits 77 (skipped)
# where one of the programs is not installed; else the copy stands in
# $work/root, the folder TZ_PICTURES names ($pictures) is emptied, and at
# the end the busy processes stop, the copy is removed and so is the
# pictures' folder where it holds no picture. `start_busy <count>` starts
# that many busy processes.

rounds_on_a_copy() {
  local installation=$1 program
  shift
  for program in "$@"; do
    command -v "$program" >/dev/null || { echo "$program is not installed"; exit 77; }
  done
  pictures=${TZ_PICTURES:?the folder for the pictures, set by ctest}
  work=$(mktemp -d)
  busy_pids=()
  trap end_rounds EXIT
  rm -rf "$pictures"
  cp -r "$installation" "$work/root"
}

start_busy() {
  local _
  for _ in $(seq "$1"); do
    sh -c 'while :; do :; done' &
    busy_pids+=($!)
  done
}

end_rounds() {
  local pid
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
  find "$pictures" -depth -type d -empty -delete 2>/dev/null || true
  if [ -d "$pictures" ]; then echo "pictures in $pictures"; fi
}
