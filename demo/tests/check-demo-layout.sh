#!/usr/bin/env bash
# Checks what the system will read in a laid-out demo installation: code
# page 932 with CR LF everywhere, the field counts and widths of every table
# line, the check-message tables' rows and detail files, every configuration
# key, and the sample record lengths; and that the lay-out stops at a
# character without a CP932 form.
# Usage: check-demo-layout.sh <source-dir> <laid-out root>
set -uo pipefail
src=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

[ -f "$root/BIN/TZ_HF.ini" ] || { echo "FAIL: no demo installation in $root"; exit 1; }

# --- every text file: valid CP932, CR LF on every line, no empty line. All
# files are looked at together, one by one only to name a bad one.
mapfile -t texts < <(find "$root/BIN" "$root/TXT_DB" "$root/ERR_MSG" "$root/samples" -type f \
  \( -name '*.txt' -o -name '*.ini' \) | sort)
if ! cat "${texts[@]}" | iconv -f CP932 -t UTF-8 >/dev/null 2>&1; then
  for file in "${texts[@]}"; do
    iconv -f CP932 -t UTF-8 "$file" >/dev/null 2>&1 || fail "${file#$root/} is not valid code page 932"
  done
fi
for file in "${texts[@]}"; do
  [ -s "$file" ] || fail "${file#$root/} is empty"
done
ends=$(tail -q -c 2 "${texts[@]}" | od -An -v -c | tr -d ' \n')
if [ "$ends" != "$(printf '\\r\\n%.0s' "${texts[@]}")" ]; then
  for file in "${texts[@]}"; do
    [ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "${file#$root/} does not end with CR LF"
  done
fi
# Blank lines separate the sections of the configuration file; in a table
# or an input file an empty line is a format error.
awk -v root="$root/" '{ f = substr(FILENAME, length(root) + 1) }
                      !/\r$/ { print "FAIL: " f ":" FNR ": line without CR LF"; bad = 1 }
                      /^\r?$/ && f !~ /\.ini$/ { print "FAIL: " f ":" FNR ": empty line"; bad = 1 }
                      END { exit bad }' "${texts[@]}" || failures=$((failures + 1))

# --- table lines: fields are split at runs of commas, none may be empty
check_table() {
  local file=$1 program=$2
  awk -v f="${file#$root/}" '
    function fail(msg) { print "FAIL: " f ":" NR ": " msg; bad = 1 }
    function width(i, max) { if (length(F[i]) > max) fail("field " i " longer than " max " bytes") }
    {
      sub(/\r$/, "")
      nf = 0
      n = split($0, parts, /,+/)
      for (i = 1; i <= n; i++) if (parts[i] != "") F[++nf] = parts[i]
    }
    '"$program"'
    END { exit bad }' "$file" || failures=$((failures + 1))
}
tdb=$root/TXT_DB
check_table "$tdb/tz_sys_msg.txt" '{ if (nf != 4) fail(nf " fields, not 4")
  width(1, 5); width(2, 2); width(3, 127); width(4, 255)
  if (F[2] !~ /^0[1-4]$/) fail("level " F[2]) }'
check_table "$tdb/tz_code_info.txt" '{ if (nf != 7) fail(nf " fields, not 7")
  width(1, 3); width(3, 30); width(4, 3); width(5, 100); width(6, 100); width(7, 12)
  if (F[2] !~ /^[0-9]+$/) fail("number " F[2])
  if (seen[F[3] "," F[4]]++) fail("code " F[3] " " F[4] " twice") }'
check_table "$tdb/tz_calendar_info.txt" '{ if (nf != 8) fail(nf " fields, not 8")
  if (F[1] !~ /^[0-9]$/) fail("era number " F[1])
  width(2, 2); width(3, 2); width(4, 10); width(5, 1); width(8, 4)
  if (F[6] !~ /^[0-9]+$/ || F[7] !~ /^[0-9]+$/ || length(F[6] F[7]) != 16 || F[6] > F[7]) fail("era period " F[6] "-" F[7]) }'
check_table "$tdb/tz_hkn_info.txt" '{ if (nf != 6) fail(nf " fields, not 6")
  if (F[1] !~ /^[0-9]+$/ || length(F[1]) != 5) fail("insurer key " F[1])
  width(2, 37)
  if (F[3] F[4] F[5] !~ /^[12][12][12]$/) fail("target flags " F[3] F[4] F[5])
  if (F[6] !~ /^[0-5]$/) fail("group " F[6]) }'
for table in tz_errmsg_hs.txt:49 tz_errmsg_se.txt:579 tz_errmsg_ki.txt:137; do
  check_table "$tdb/${table%:*}" '{ width(1, 15); width(2, 5); width(3, 5); width(4, 5); width(5, 1)
  width(6, 127); width(7, 31)
  if (F[8] !~ /^[0-9]+$/ || nf != 8 + F[8]) fail(nf " fields for " F[8] " item codes")
  for (i = 9; i <= nf; i++) width(i, 7)
  if (seen[F[1]]++) fail("rule key " F[1] " twice")
  if (F[5] != "0") fail("initial level " F[5]) }
  END { if (NR != '"${table#*:}"') fail(NR " rows, not '"${table#*:}"'") }'
  cut -d, -f7 "$tdb/${table%:*}" | sort -u | while read -r detail; do
    [ -f "$root/ERR_MSG/$detail" ] || echo "FAIL: ${table%:*}: detail file $detail missing"
  done | grep . && failures=$((failures + 1))
done

# --- configuration: every key the system reads, versions, folders
ini=$root/BIN/TZ_HF.ini
version=$(sed -n 's/^project([^)]*VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
# Every value of the configuration, read once: [SECTION]KEY as SECTION:KEY;
# a line counts only with its CR LF.
declare -A ini_value
section=
while IFS= read -r line; do
  case $line in
    '['*']'$'\r') section=${line#[} section=${section%]$'\r'} ;;
    *=*$'\r') ini_value[$section:${line%%=*}]=${line#*=} ;;
  esac
done <"$ini"
value() { local v=${ini_value[$1:$2]-}; printf -v "$3" '%s' "${v%$'\r'}"; }
keys="SYS:SYS_NAME SYS:PG_NAME
DIR:BIN DIR:LOG DIR:TXT_DB DIR:IN_DATA DIR:DATA DIR:OUT_DATA DIR:ERR_MSG DIR:WR
NAME:SYS_MSG NAME:CODE_INFO NAME:CALENDAR_INFO NAME:HOKENSYA_INFO NAME:ERR_MSG_INSUR
NAME:ERR_MSG_HOSHLD NAME:ERR_MSG_ASSOC NAME:CYOSA_DATA_HS NAME:CYOSA_DATA_SE NAME:CYOSA_DATA_KI
FLG:DB_TYPE FLG:USER_TYPE
LOG:SYS_LOG LOG:DATA_READ_HS_LOG LOG:DATA_READ_SE_LOG LOG:DATA_READ_KI_LOG LOG:LIST_PRINT_LOG
LOG:FILE_READ_ERR_LOG EXE:DATA_READ_HF_EXE
LIST:LST_CYOSAHYO_HS_HF LIST:LST_CYOSAHYO_SE_HF LIST:LST_CYOSAHYO_KI_HF LIST:LST_ENTRY_ALL_SE_HF
LIST:LST_ENTRY_ALL_KI_HF LIST:LST_TENPU_SE_HF LIST:LST_TENPU_KI_HF LIST:LST_TENPU_KEN_HF
WR:WR_CYOSAHYO_HS_HF WR:WR_CYOSAHYO_SE_HF WR:WR_CYOSAHYO_KI_HF WR:WR_ENTRY_ALL_SE_HF
WR:WR_ENTRY_ALL_KI_HF WR:WR_TENPU_SE_HF WR:WR_TENPU_KI_HF WR:WR_TENPU_KEN_HF
VAL:VAL_USER_KBN VAL:VAL_NENGO VAL:VAL_NENGO_NAME VAL:VAL_NENDO VAL:VAL_YEAR VAL:VAL_USED_YEAR
VAL:VAL_TODOUFUKEN_NO VAL:VAL_TODOUFUKEN_NAME VAL:VAL_HOKENSYA_NO VAL:VAL_HOKENSYA_NAME
VAL:VAL_HOKENSYA_KBN VAL:VAL_HIHOKENSYA_KIBO VAL:VAL_MSTGUN VAL:VAL_INSUR_TAISYO
VAL:VAL_HOSHLD_TAISYO VAL:VAL_ASSOC_TAISYO VAL:VAL_NOHIN_DATE_INSUR VAL:VAL_NOHIN_DATE_HOSHLD
VAL:VAL_NOHIN_DATE_ASSOC VAL:VAL_IRYO_FUKA VAL:VAL_IRYO_FUKA_LAST VAL:VAL_KOUKI_FUKA
VAL:VAL_KOUKI_FUKA_LAST VAL:VAL_KAIGO_FUKA VAL:VAL_KAIGO_FUKA_LAST VAL:VAL_ROUJIN_AGE
VAL:VAL_KISO_KOUJYO VAL:VAL_NENKIN"
for key in $keys; do
  value "${key%:*}" "${key#*:}" found
  [ -n "$found" ] || fail "TZ_HF.ini has no value for [${key%:*}]${key#*:}"
done
for key in EXE_MENU EXE_DATA_READ_HF DLL_COMMON DLL_HAIFU_LIB DLL_HS_DATACHK DLL_KI_DATACHK DLL_SE_DATACHK; do
  value VERSION "$key" found
  [ "$found" = "$version" ] || fail "[VERSION]$key is not $version"
done
for key in BIN LOG TXT_DB IN_DATA DATA OUT_DATA ERR_MSG WR; do
  value DIR "$key" folder
  case $folder in
    '\'*) [ -d "$root/${folder#\\}" ] || fail "folder of [DIR]$key missing" ;;
    *) fail "[DIR]$key does not begin with a backslash" ;;
  esac
done
for key in SYS_MSG CODE_INFO CALENDAR_INFO HOKENSYA_INFO ERR_MSG_INSUR ERR_MSG_HOSHLD ERR_MSG_ASSOC; do
  value NAME "$key" found
  [ -f "$tdb/$found" ] || fail "table of [NAME]$key missing"
done

# --- samples: one fixed-width record of the form kind a line
for pair in hs:462 se:1855 ki:287; do
  for file in "$root"/samples/*/"${pair%:*}"_*.txt; do
    awk -v f="${file#$root/}" -v n="${pair#*:}" '{ sub(/\r$/, "") }
      length($0) != n { print "FAIL: " f ":" NR ": " length($0) " bytes, not " n; bad = 1 }
      END { exit bad }' "$file" || failures=$((failures + 1))
  done
done

# --- a source character without a CP932 form stops the lay-out
bad_source=$work/bad
mkdir -p "$bad_source/BIN" "$bad_source/TXT_DB"
cp "$src/demo/root/BIN/TZ_HF.ini" "$bad_source/BIN/"
cp "$src/demo/root/TXT_DB/tz_sys_msg.txt" "$bad_source/TXT_DB/"
printf 'B0999,04,寿司🍣,x\n' >>"$bad_source/TXT_DB/tz_sys_msg.txt"
if TZ_DEMO_SOURCE=$bad_source "$src/scripts/lay-out-demo.sh" "$work/no-build" "$work/bad-root" >/dev/null 2>"$work/err"; then
  fail "a character without a CP932 form was laid out"
fi
grep -q 'without a CP932 form' "$work/err" || fail "no message naming the unconvertible file"

[ "$failures" -eq 0 ] && echo "demo layout: all checks passed"
exit $((failures > 0))
