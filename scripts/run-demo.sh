#!/usr/bin/env bash
# Lays out the demo installations from a build and runs the system on them:
#   run-demo.sh <build-dir> <root> [insurer|association|prefecture]
# Every run starts afresh: the installations of an earlier run (<root>,
# <root>-association and <root>-prefecture), with whatever was entered in
# them, are removed and laid out again. The reception demo receives every
# bundled sample file with the real Tz_Data_Read_HF, started from
# <root>/BIN as its current folder, and shows each exit code and reception
# log (converted to UTF-8 for the terminal). Then, where a display is
# available, the GUI program Ostrand starts on the installation of the site
# asked for: the insurer's (the default), the association's copy or the
# prefecture's copy. A prefecture's copy laid out deeper than the system
# reaches into its received forms is warned about.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
# Made absolute here: the copies below run from inside other folders.
build=$(realpath -m -- "${1:-build}")
root=$(realpath -m -- "${2:-$build/demo-root}")
site=${3:-insurer}
. "$top/scripts/demo-site-marks.sh"
case $site in
  insurer) gui_root=$root ;;
  association | prefecture) gui_root=$root-$site ;;
  *) echo "run-demo: unknown site '$site' (insurer, association or prefecture)" >&2; exit 2 ;;
esac

# Removes an installation an earlier run laid out, whole or left half made
# by a run that was stopped. A folder that holds something else is left
# alone and stops the run.
remove_earlier() {
  local folder=$1
  if [ -e "$folder" ] && ! is_demo_site "$folder" && [ -n "$(ls -A "$folder")" ]; then
    echo "run-demo: $folder holds no demo installation; not removed" >&2
    exit 1
  fi
  remove_site "$folder"
}

lay_out() {
  local folder
  for folder in "$root" "$root-association" "$root-prefecture"; do remove_earlier "$folder"; done
  "$top/scripts/lay-out-demo.sh" "$build" "$root"
}

# A value of the installation's configuration file (code page 932, CR LF).
ini_value() {
  local ini=$1 section=$2 key=$3
  iconv -f CP932 -t UTF-8 "$ini" | tr -d '\r' |
    sed -n "/^\[$section\]/,/^\[/{s/^$key=//p}" | head -n 1
}

# The association's installation: the demo's programs, tables, layouts and
# samples, with the settings the association's clerk saves (insurer 301 as
# the insurer picker gives it), since its samples pass the pre-check only
# there. Its store, log and data folders start empty.
association_root() {
  local from=$1 to=$2
  begin_site "$to"
  (cd "$from" && find . -mindepth 1 -maxdepth 1 -type d ! -name DATA ! -name IN_DATA \
    ! -name OUT_DATA ! -name LOG -exec cp -a -t "$to/" {} +)
  local ini=$to/BIN/TZ_HF.ini
  iconv -f CP932 -t UTF-8 "$ini" | sed \
    -e 's/^VAL_HOKENSYA_NO=.*/VAL_HOKENSYA_NO=301\r/' \
    -e 's/^VAL_HOKENSYA_NAME=.*/VAL_HOKENSYA_NAME=東京都医師国民健康保険組合\r/' \
    -e 's/^VAL_HOKENSYA_KBN=.*/VAL_HOKENSYA_KBN=05\r/' \
    -e 's/^VAL_HIHOKENSYA_KIBO=.*/VAL_HIHOKENSYA_KIBO=3\r/' \
    -e 's/^VAL_MSTGUN=.*/VAL_MSTGUN=3\r/' \
    -e 's/^VAL_HOSHLD_TAISYO=.*/VAL_HOSHLD_TAISYO=1\r/' \
    -e 's/^VAL_ASSOC_TAISYO=.*/VAL_ASSOC_TAISYO=2\r/' |
    iconv -f UTF-8 -t CP932 >"$ini.new"
  mv -f "$ini.new" "$ini"
  local folder
  for folder in LOG DATA IN_DATA OUT_DATA; do mkdir -p "$to/$folder"; done
  end_site "$to"
}

# Receives one sample file into the installation `install`.
receive_sample() {
  local install=$1 sample=$2 kind log_key
  case $(basename "$sample") in
    hs_*) kind=1 log_key=DATA_READ_HS_LOG ;;
    se_*) kind=2 log_key=DATA_READ_SE_LOG ;;
    ki_*) kind=3 log_key=DATA_READ_KI_LOG ;;
    *) return 0 ;;
  esac
  local ini=$install/BIN/TZ_HF.ini code=0
  (cd "$install/BIN" && ./Tz_Data_Read_HF 1 "$kind" "$sample") || code=$?
  echo "=== $(basename "$(dirname "$sample")")/$(basename "$sample"): exit code $code"
  local log_dir log_name
  log_dir=$(ini_value "$ini" DIR LOG)
  log_name=$(ini_value "$ini" LOG "$log_key")
  local log=$install/${log_dir#\\}/$log_name
  if [ -f "$log" ]; then
    iconv -f CP932 -t UTF-8 "$log" | tr -d '\r'
  else
    echo "(no reception log $log)"
  fi
}

# Every bundled sample: the municipality's on the demo installation, the
# association's on an installation of the association beside it.
reception_demo() {
  if [ ! -x "$root/BIN/Tz_Data_Read_HF" ]; then
    echo "run-demo: $root/BIN/Tz_Data_Read_HF is not built" >&2
    return 1
  fi
  local sample
  for sample in "$root"/samples/municipality/*.txt; do
    [ -e "$sample" ] && receive_sample "$root" "$(cd "$(dirname "$sample")" && pwd)/$(basename "$sample")"
  done
  if [ -d "$root/samples/association" ]; then
    local other="$root-association"
    association_root "$root" "$other"
    for sample in "$other"/samples/association/*.txt; do
      [ -e "$sample" ] && receive_sample "$other" "$(cd "$(dirname "$sample")" && pwd)/$(basename "$sample")"
    done
  fi
}

# A path as typed in the repository: relative to it where it lies inside.
typed_path() {
  case $1 in
    "$top"/*) printf '%q' "${1#"$top"/}" ;;
    *) printf '%q' "$1" ;;
  esac
}

# `make run` for this same run, to be typed in the repository: the folders
# and the site that differ from the Makefile's defaults given.
make_run_command() {
  local command="make run"
  [ "$build" = "$top/build" ] || command+=" BUILD=$(typed_path "$build")"
  [ "$root" = "$build/demo-root" ] || command+=" DEMO_ROOT=$(typed_path "$root")"
  [ "$site" = insurer ] || command+=" SITE=$site"
  echo "$command"
}

# The data store takes file paths of at most 127 bytes, and the longest a
# prefecture's installation gives it is a received file's: the
# installation's folder, "/IN_DATA/" and a 19-byte file name.
readonly longest_prefecture_site=99

# A path's length in bytes as the system names it, in code page 932 (the
# bytes as they are where a character has no CP932 form).
cp932_length() {
  local LC_ALL=C named
  named=$(printf '%s' "$1" | iconv -f UTF-8 -t CP932 2>/dev/null) || named=$1
  echo "${#named}"
}

# The prefecture's copy too deep for the data store: its received forms are
# listed, but opening or exporting one fails.
warn_deep_prefecture() {
  local site=$root-prefecture length
  length=$(cp932_length "$site")
  [ "$length" -gt $longest_prefecture_site ] || return 0
  local longest_root=$((longest_prefecture_site - length + $(cp932_length "$root")))
  cat >&2 <<WARNING
run-demo: warning: the prefecture's copy $site
          has a path of $length bytes, over the $longest_prefecture_site the system can use for
          it ("What the system does not do" in README.md): its received forms
          are listed there, but opening or exporting one ends in B0010. Clone
          the repository into a shorter path, or give make run a DEMO_ROOT
          whose absolute path has at most $longest_root bytes.
WARNING
}

# The GUI program on the site's installation, when there is a display to
# show it.
gui_demo() {
  if [ ! -x "$gui_root/BIN/Ostrand" ]; then
    echo "run-demo: $gui_root/BIN/Ostrand is not there" >&2
    return 0
  fi
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run-demo: no display (DISPLAY is not set), so Ostrand was not started;"
    echo "          run 'xvfb-run -a $(make_run_command)' in $top"
    echo "          or start $gui_root/BIN/Ostrand on a desktop."
    return 0
  fi
  echo "=== starting Ostrand on $gui_root"
  (cd "$gui_root/BIN" && ./Ostrand)
}

lay_out
reception_demo
warn_deep_prefecture
gui_demo
