#!/usr/bin/env bash
# The demo sites laid out again and again without a display, as a new user
# does from the repository: every later run leaves every site (the
# insurer's installation, the association's and the prefecture's copies)
# byte for byte as the first did, with the samples received once, and each
# site holds the printouts' layouts in its [DIR]WR folder under the [WR]
# names. Every run warns that the prefecture's copy is too deep for the data
# store where, and only where, its path has more than 99 bytes.
#   run-demo-twice.sh [--make] [--keep <kept-root>] <source-dir> <build-dir> <root>
#     scripts/run-demo.sh twice, started in the source folder with the
#     build folder and the root as paths relative to it where they lie
#     inside it; the sites of the second run stay for the tests that start
#     the program on them.
#     --make: the README's `make run` itself instead, in the source folder:
#     twice, then with SITE=association and SITE=prefecture; BUILD and
#     DEMO_ROOT are given only where they are not the Makefile's defaults.
#     --keep: whatever lies at <kept-root> and at its copies' paths (the
#     sites a user works in) is after the runs as it was before.
set -uo pipefail
make_run=false
kept_root=
while [ $# -gt 0 ]; do
  case $1 in
    --make) make_run=true && shift ;;
    --keep) kept_root=$(realpath -m -- "$2") && shift 2 ;;
    *) break ;;
  esac
done
if [ $# -ne 3 ]; then
  echo "usage: $0 [--make] [--keep <kept-root>] <source-dir> <build-dir> <root>" >&2
  exit 2
fi
src=$(realpath -- "$1")
build=$(realpath -m -- "$2")
root=$(realpath -m -- "$3")
export LC_ALL=C TZSYS_FIXED_TIME=20261214050607
# As from a user's shell: no display, and no make above this one.
unset DISPLAY WAYLAND_DISPLAY MAKEFLAGS MFLAGS MAKELEVEL
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
sites=("$root" "$root-association" "$root-prefecture")

# A path as the user types it in the source folder.
from_source() {
  case $1 in
    "$src"/*) echo "${1#"$src"/}" ;;
    *) echo "$1" ;;
  esac
}

# The folders as `make run` is given them: only where they differ from its
# defaults.
make_args=()
[ "$build" = "$src/build" ] || make_args+=("BUILD=$(from_source "$build")")
[ "$root" = "$build/demo-root" ] || make_args+=("DEMO_ROOT=$(from_source "$root")")
if $make_run; then
  runs=("" "" association prefecture)
else
  runs=("" "")
fi

# The command a run without a display offers for starting the program
# under Xvfb: `make run` with the same folders and site.
xvfb_hint() {
  local hint="xvfb-run -a make run" arg
  for arg in "${make_args[@]}" ${1:+SITE=$1}; do hint+=" ${arg%%=*}=$(printf %q "${arg#*=}")"; done
  echo "$hint"
}

# Whether the prefecture's copy lies deeper than the data store reaches
# into its received files: more than 99 bytes in code page 932.
prefecture_too_deep() {
  [ "$(printf '%s' "$root-prefecture" | iconv -f UTF-8 -t CP932 | wc -c)" -gt 99 ]
}

# One run; its output names the site the program would have started on.
run_once() {
  local site=$1
  if $make_run; then
    (cd "$src" && make run "${make_args[@]}" ${site:+SITE=$site})
  else
    (cd "$src" && scripts/run-demo.sh "$(from_source "$build")" "$(from_source "$root")" $site)
  fi
}

# What lies at the kept sites: each entry's path, its type, and a folder's
# inode. A layout removes a site whole and makes its folders anew; what the
# user does meanwhile (a form stored, a file received, settings saved) only
# adds files or writes new ones over old, the system's temporary files
# coming and going, and keeps every folder.
kept_sites() {
  local folder
  for folder in "$kept_root" "$kept_root-association" "$kept_root-prefecture"; do
    if [ -e "$folder" ] || [ -L "$folder" ]; then
      find "$folder" ! -name '.*.tmp-*' \( -type d -printf '%p\td %i\n' -o -printf '%p\t%y\n' \)
    fi
  done | sort
}

# True when a listing of the kept sites holds the path.
lists() {
  awk -F'\t' -v path="$2" '$1 == path { found = 1 } END { exit !found }' "$1"
}

# Between two listings of the kept sites: the folders removed or made anew
# (the outermost of them), the files lost with them, and the sites made
# where there were none. A file the user removes from a folder that stays
# fails nothing.
kept_changes() {
  local before=$1 after=$2 folder
  awk -F'\t' '
    FNR == NR { if ($2 ~ /^d /) after_folder[$1] = $2; else after_file[$1] = 1; next }
    { parent = $1; sub(/\/[^\/]*$/, "", parent) }
    $2 ~ /^d / && (!($1 in after_folder) || after_folder[$1] != $2) {
      gone[$1] = 1
      if (!(parent in gone)) print "  " ($1 in after_folder ? "replaced" : "removed") ": " $1
      next
    }
    $2 !~ /^d / && !($1 in after_file) && parent in gone { print "  removed: " $1 }
  ' "$after" "$before"
  for folder in "$kept_root" "$kept_root-association" "$kept_root-prefecture"; do
    if ! lists "$before" "$folder" && lists "$after" "$folder"; then echo "  made: $folder"; fi
  done
}
# Every kept folder is held open through the runs: a folder removed and
# made anew then cannot come back under the inode it had, which the file
# system would otherwise hand out again at once.
if [ -n "$kept_root" ]; then
  kept_sites >"$work/kept-before"
  while IFS=$'\t' read -r path type; do
    case $type in "d "*) exec {held}<"$path" ;; esac
  done <"$work/kept-before"
fi

for index in "${!runs[@]}"; do
  site=${runs[$index]}
  out=$work/run-$index.out
  if ! run_once "$site" >"$out" 2>&1; then
    cat "$out"
    echo "FAIL: run $((index + 1))${site:+ (SITE=$site)} failed"
    exit 1
  fi
  gui_root=$root${site:+-$site}
  grep -qF "start $gui_root/BIN/Ostrand" "$out" ||
    fail "run $((index + 1)) does not name $gui_root as the site to start: $(tail -n 3 "$out")"
  grep -qF "'$(xvfb_hint "$site")'" "$out" ||
    fail "run $((index + 1)) does not offer '$(xvfb_hint "$site")': $(tail -n 3 "$out")"
  if grep -qxF "run-demo: warning: the prefecture's copy $root-prefecture" "$out"; then
    prefecture_too_deep || fail "run $((index + 1)) warns that $root-prefecture is too deep"
  else
    ! prefecture_too_deep || fail "run $((index + 1)) does not warn that $root-prefecture is too deep"
  fi
  if [ "$index" = 0 ]; then
    mkdir "$work/first"
    for folder in "${sites[@]}"; do cp -a "$folder" "$work/first/"; done
    continue
  fi
  for folder in "${sites[@]}"; do
    diff -rq "$work/first/${folder##*/}" "$folder" || fail "${folder##*/} differs after run $((index + 1))"
  done
done

for folder in "${sites[@]}"; do
  name=${folder##*/}
  [ -f "$folder/BIN/TZ_HF.ini" ] || { fail "$name was not laid out"; continue; }

  ini=$folder/BIN/TZ_HF.ini
  wr=$(sed -n '/^\[DIR\]/,/^\[/{s/^WR=\\\(.*\)\r$/\1/p}' "$ini")
  layouts=0
  while IFS='=' read -r key file; do
    layouts=$((layouts + 1))
    cmp -s "$build/WR/$key.wr3" "$folder/$wr/$file" || fail "$name has no layout $wr/$file of [WR]$key"
  done < <(sed -n '/^\[WR\]/,/^\[/{s/^\(WR_[A-Z_]*\)=\(.*\)\r$/\1=\2/p}' "$ini")
  [ $layouts -gt 0 ] || fail "$name names no layout under [WR]"
done

if [ -n "$kept_root" ]; then
  kept_sites >"$work/kept-after"
  kept_changes "$work/kept-before" "$work/kept-after" >"$work/kept-changes"
  [ ! -s "$work/kept-changes" ] ||
    fail "the runs changed the sites at $kept_root ($(wc -l <"$work/kept-changes") paths):
$(head -n 30 "$work/kept-changes")"
fi

# The samples were received: the stores of the insurer and the association.
for folder in "$root" "$root-association"; do
  [ -n "$(find "$folder/DATA" -type f -size +0)" ] || fail "${folder##*/} received no sample"
done

[ $failures -eq 0 ] && echo "demo sites: the same after ${#runs[@]} runs, each with its layouts${kept_root:+; $kept_root kept}"
exit $((failures > 0))
