#!/usr/bin/env bash
# Runs a command in a real X session under Xvfb, with the openbox window
# manager framing and placing its windows and handing the keyboard over as
# a desktop does; exits with the command's exit code. Openbox reads the
# configuration file given (made empty where it is missing), which the
# command may rewrite and have openbox read again (openbox --reconfigure),
# or else an empty one. Exits 77 (skipped) where openbox is not installed.
# Usage: run-under-openbox.sh [--config <file>] <width>x<height> <command> [arguments]
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
config=$work/openbox.xml
if [ "$1" = --config ]; then
  config=$2
  shift 2
fi
size=$1
shift
command -v openbox >/dev/null || { echo "openbox is not installed"; exit 77; }
[ -e "$config" ] || echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$config"
# Openbox starts the command once it manages the screen and ends with it.
cat >"$work/run.sh" <<'RUN'
#!/bin/sh
"$@"
echo $? >"$STATUS"
openbox --exit
RUN
chmod +x "$work/run.sh"
STATUS=$work/status xvfb-run -a -n "${TZ_XVFB_SERVER_NUM:-99}" -s "-screen 0 ${size}x24" openbox --config-file "$config" \
  --startup "$work/run.sh $*"
exit "$(cat "$work/status" 2>/dev/null || echo 1)"
