#!/usr/bin/env bash
# Lays out the demo installation: lay-out-demo.sh <build-dir> <root>
#
# The sources in demo/root are UTF-8 with LF; the installation's text files
# are code page 932 with CR LF, so every file is converted on the way (a
# character without a CP932 form stops the run). The folders of [DIR] are
# created, the version keys get the project version, and the built programs
# and libraries of <build-dir>/BIN are copied beside TZ_HF.ini, and the
# layout files of <build-dir>/WR into the [DIR]WR folder. Files the
# system wrote into an earlier layout (store files, logs) are left alone.
# Beside <root>, <root>-prefecture is the prefecture's copy: its IN_DATA
# holds the submission files of three insurers, written from the samples by
# the data store's own submission writer, and MEDIUM the same files as they
# would come on a medium, with two the intake must deal with: 千代田区's
# household forms in the older layout and a file the file check refuses.
# TZ_DEMO_SOURCE may name another source folder laid out like demo/root.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <build-dir> <root>" >&2
  exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
. "$top/scripts/demo-site-marks.sh"
begin_site "$2"
root=$(cd "$2" && pwd)
source_dir=${TZ_DEMO_SOURCE:-$top/demo/root}
ini_source=$source_dir/BIN/TZ_HF.ini

version=$(sed -n 's/^project([^)]*VERSION \([0-9]*\.[0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$top/CMakeLists.txt")
if [ -z "$version" ]; then
  echo "lay-out-demo: no project(... VERSION a.b.c.d) in $top/CMakeLists.txt" >&2
  exit 1
fi

mapfile -t files < <(cd "$source_dir" && find . -type f | sort)
files=("${files[@]#./}")

# Sources are stored with LF line ends, each line ended; one look at all of
# them, and a closer one only when something is wrong.
if bad=$(cd "$source_dir" && LC_ALL=C grep -l $'\r' -- "${files[@]}"); then
  echo "lay-out-demo: $source_dir/${bad%%$'\n'*} holds a CR; sources are stored with LF line ends" >&2
  exit 1
fi
if [ -n "$(cd "$source_dir" && tail -q -c 1 -- "${files[@]}" | tr -d '\n')" ]; then
  for file in "${files[@]}"; do
    if [ -n "$(tail -c 1 "$source_dir/$file")" ]; then
      echo "lay-out-demo: $source_dir/$file does not end with a line end" >&2
      exit 1
    fi
  done
fi

# The folders named under [DIR], each "\NAME" below the root, and those of
# the sources.
mapfile -t folders < <(sed -n '/^\[DIR\]/,/^\[/{s/^[A-Z_]*=\\\(.*\)$/\1/p}' "$ini_source")
(cd "$source_dir" && find . -type d) | (cd "$root" && xargs mkdir -p -- "${folders[@]}")

# Every source file into the installation: placeholder filled, CR LF, CP932.
for file in "${files[@]}"; do
  to=$root/$file
  if ! sed "s/@TZ_VERSION@/$version/g; s/\$/\r/" "$source_dir/$file" |
      iconv -f UTF-8 -t CP932 >"$to.lay-out"; then
    rm -f "$to.lay-out"
    echo "lay-out-demo: $source_dir/$file holds a character without a CP932 form" >&2
    exit 1
  fi
  mv -f "$to.lay-out" "$to"
done

if [ -d "$build/BIN" ]; then
  find "$build/BIN" -maxdepth 1 -type f \( -perm -u+x -o -name '*.so' \) -exec cp -f -t "$root/BIN/" {} +
else
  echo "lay-out-demo: $build/BIN does not exist; the demo root holds no programs" >&2
fi
# The layout files built from demo/layouts (<build-dir>/WR/<key>.wr3) into
# [DIR]WR under the names of the [WR] keys.
if [ -d "$build/WR" ]; then
  wr_folder=$(sed -n '/^\[DIR\]/,/^\[/{s/^WR=\\\(.*\)$/\1/p}' "$ini_source")
  while IFS='=' read -r key name; do
    if [ -f "$build/WR/$key.wr3" ]; then
      cp -f "$build/WR/$key.wr3" "$root/$wr_folder/$name"
    else
      echo "lay-out-demo: $build/WR/$key.wr3 is not built; [WR]$key is missing" >&2
    fi
  done < <(sed -n '/^\[WR\]/,/^\[/{s/^\(WR_[A-Z_]*\)=\(.*\)$/\1=\2/p}' "$ini_source")
fi
end_site "$root"
echo "Demo installation laid out in $root (version $version)"

# The prefecture's copy. Each insurer's submission files come from an
# insurer installation of its own (a scratch copy of the one above) whose
# store files are the samples with that insurer's number: 中央区 and 新宿区
# of the installation's group, 千代田区 of another, so that its household
# forms show as not matching the settings. The scratch copy lies inside the
# prefecture's copy while that is unfinished: a layout stopped hard (the
# machine going down) leaves it where the next layout removes it, never in
# the temporary folder.
if [ ! -x "$root/BIN/tz_demo_submission" ]; then
  echo "lay-out-demo: tz_demo_submission is not built; no prefecture copy" >&2
  exit 0
fi
prefecture=$root-prefecture
begin_site "$prefecture"
scratch=$prefecture/.demo-layout-scratch
trap 'rm -rf "$scratch"' EXIT
rm -rf "$scratch"
mkdir "$scratch"
cp -a "$root/." "$scratch/"
ini_value() { sed -n "s/^$1=\(.*\)\r\$/\1/p" "$root/BIN/TZ_HF.ini"; }
store_se=$(ini_value CYOSA_DATA_SE)
store_hs=$(ini_value CYOSA_DATA_HS)
samples=$scratch/samples/municipality
mkdir -p "$prefecture/IN_DATA" "$prefecture/MEDIUM"
for insurer in 102:中央区 104:新宿区 101:千代田区; do
  number=${insurer%%:*}
  name=$(printf '%s' "${insurer#*:}" | iconv -f UTF-8 -t CP932)
  LC_ALL=C sed -i "s/^VAL_HOKENSYA_NO=.*\r\$/VAL_HOKENSYA_NO=$number\r/;
    s/^VAL_HOKENSYA_NAME=.*\r\$/VAL_HOKENSYA_NAME=$name\r/" "$scratch/BIN/TZ_HF.ini"
  for kind in 1:hs:"$store_hs" 2:se:"$store_se"; do
    IFS=: read -r digit prefix store <<<"$kind"
    cat "$samples/${prefix}_clean.txt" "$samples/${prefix}_findings.txt" |
      LC_ALL=C sed "s/^\(.\{52\}\).\{3\}/\1$number/" >"$scratch/DATA/$store"
    # Named from BIN, as the data store names its files: the store takes a
    # path in code page 932, and the root's may hold other characters.
    (cd "$scratch/BIN" && ./tz_demo_submission "$digit" "../DATA/$store")
  done
done
(cd "$root" && find . -mindepth 1 -maxdepth 1 -type d ! -name DATA ! -name IN_DATA ! -name OUT_DATA \
  ! -name LOG -exec cp -a -t "$prefecture/" {} +)
(cd "$root" && find . -mindepth 1 -maxdepth 1 -type d -exec mkdir -p -- "$prefecture/{}" \;)
# The settings as the prefecture's clerk saves them: user kind 2, no
# insurer, no target flags.
LC_ALL=C sed -i 's/^VAL_USER_KBN=.*\r$/VAL_USER_KBN=2\r/;
  s/^\(VAL_HOKENSYA_NO\|VAL_HOKENSYA_NAME\|VAL_HOKENSYA_KBN\|VAL_HIHOKENSYA_KIBO\|VAL_MSTGUN\)=.*\r$/\1=NOT FOUND\r/;
  s/^\(VAL_INSUR_TAISYO\|VAL_HOSHLD_TAISYO\|VAL_ASSOC_TAISYO\)=.*\r$/\1=0\r/' "$prefecture/BIN/TZ_HF.ini"
cp -f "$scratch"/OUT_DATA/TZ_* "$prefecture/IN_DATA/"
cp -f "$scratch"/OUT_DATA/TZ_* "$prefecture/MEDIUM/"
# On the medium 千代田区's household file has the older layout (10 persons
# a form, 1654 bytes a line), which the intake widens; and a copy of
# 中央区's insurer file under the name of insurer 106 lost the end of its
# last line, which the file check refuses.
for older in "$prefecture"/MEDIUM/TZ_*_13101_SE.txt; do
  LC_ALL=C sed -i 's/^\(.\{1654\}\).*\r$/\1\r/' "$older"
done
for cut in "$prefecture"/MEDIUM/TZ_*_13102_HS.txt; do
  head -c -10 "$cut" >"${cut/_13102_HS/_13106_HS}"
done
rm -rf "$scratch"
end_site "$prefecture"
echo "Prefecture copy laid out in $prefecture"
