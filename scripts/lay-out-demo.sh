#!/usr/bin/env bash
# Lays out the demo installation: lay-out-demo.sh <build-dir> <root>
#
# The sources in demo/root are UTF-8 with LF; the installation's text files
# are code page 932 with CR LF, so every file is converted on the way (a
# character without a CP932 form stops the run). The folders of [DIR] are
# created, the version keys get the project version, and the built programs
# and libraries of <build-dir>/BIN are copied beside TZ_HF.ini. Files the
# system wrote into an earlier layout (store files, logs) are left alone.
# TZ_DEMO_SOURCE may name another source folder laid out like demo/root.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <build-dir> <root>" >&2
  exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
mkdir -p "$2"
root=$(cd "$2" && pwd)
source_dir=${TZ_DEMO_SOURCE:-$top/demo/root}
ini_source=$source_dir/BIN/TZ_HF.ini

version=$(sed -n 's/^project([^)]*VERSION \([0-9]*\.[0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$top/CMakeLists.txt")
if [ -z "$version" ]; then
  echo "lay-out-demo: no project(... VERSION a.b.c.d) in $top/CMakeLists.txt" >&2
  exit 1
fi

# One source file into the installation: placeholder filled, CP932, CR LF.
convert() {
  local from=$1 to=$2 tmp
  if LC_ALL=C grep -q $'\r' "$from"; then
    echo "lay-out-demo: $from holds a CR; sources are stored with LF line ends" >&2
    exit 1
  fi
  if [ -s "$from" ] && [ -n "$(tail -c 1 "$from")" ]; then
    echo "lay-out-demo: $from does not end with a line end" >&2
    exit 1
  fi
  mkdir -p "$(dirname "$to")"
  tmp=$(mktemp "$to.XXXXXX")
  if ! sed "s/@TZ_VERSION@/$version/g" "$from" | iconv -f UTF-8 -t CP932 >"$tmp.sjis"; then
    rm -f "$tmp" "$tmp.sjis"
    echo "lay-out-demo: $from holds a character without a CP932 form" >&2
    exit 1
  fi
  LC_ALL=C sed 's/$/\r/' "$tmp.sjis" >"$tmp"
  rm -f "$tmp.sjis"
  mv -f "$tmp" "$to"
}

# The folders named under [DIR], each "\NAME" below the root.
sed -n '/^\[DIR\]/,/^\[/{s/^[A-Z_]*=\\\(.*\)$/\1/p}' "$ini_source" | while read -r folder; do
  mkdir -p "$root/$folder"
done

(cd "$source_dir" && find . -type f | sort) | while read -r file; do
  convert "$source_dir/${file#./}" "$root/${file#./}"
done

if [ -d "$build/BIN" ]; then
  find "$build/BIN" -maxdepth 1 -type f \( -perm -u+x -o -name '*.so' \) -exec cp -f {} "$root/BIN/" \;
else
  echo "lay-out-demo: $build/BIN does not exist; the demo root holds no programs" >&2
fi
echo "Demo installation laid out in $root (version $version)"
