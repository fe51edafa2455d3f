#!/usr/bin/env bash
# The program in a real X window on a copy of the laid-out demo
# installation in a temporary folder: runs Ostrand under Xvfb, waits for the
# Start line of the system log, lets the program save a picture of its main
# window and take the end path, then checks the Start and End lines and the
# version report.
# Usage: xvfb-main-window.sh <demo root>
set -euo pipefail
demo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$demo" "$work/root"

ini=$work/root/BIN/TZ_HF.ini
value() { sed -n "s/^$1=\\\\\\{0,1\\}\\([^\r]*\\)\r\\{0,1\\}$/\\1/p" "$ini" | head -n 1; }
logdir=$work/root/$(value LOG)
syslog=$logdir/$(value SYS_LOG)
shot=$work/main-window.png

# The logs are code page 932; look at them as UTF-8. grep reads all of its
# input: with -q it could stop early and fail the pipeline through iconv's
# broken pipe.
holds() { iconv -f CP932 -t UTF-8 "$1" | grep "$2" >/dev/null; }
has_line() { [ -f "$syslog" ] && holds "$syslog" "$1"; }

TZSYS_SCREENSHOT=$shot setsid xvfb-run -a -n "${TZ_XVFB_SERVER_NUM:-99}" "$work/root/BIN/Ostrand" >"$work/ostrand.out" 2>&1 &
pid=$!
trap 'kill -- -$pid 2>/dev/null || true; rm -rf "$work"' EXIT

for _ in $(seq 150); do
  has_line 'Start.*Ostrand.*0 *報告システム 起動' && break
  sleep 0.2
done
has_line 'Start.*Ostrand.*0 *報告システム 起動' || { echo "no Start line in $syslog"; cat "$work/ostrand.out"; exit 1; }

for _ in $(seq 150); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
  echo "Ostrand did not end by itself"
  exit 1
fi
trap 'rm -rf "$work"' EXIT

[ "$(head -c 4 "$shot" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "no picture at $shot"; exit 1; }
has_line 'End.*Ostrand.*B0040' || { echo "no End line in $syslog"; exit 1; }
report=$logdir/OSVersion.log
holds "$report" 'ＯＳ情報' || { echo "no OS block in $report"; exit 1; }
grep -q '^ Ostrand  *\[[0-9.]*\]' "$report" || { echo "Ostrand missing from $report"; exit 1; }
echo "main window shown and pictured"
