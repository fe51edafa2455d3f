#!/usr/bin/env bash
# Checks that a shared library's dynamic symbol table defines exactly the
# names listed in its exports file (one name a line).
set -euo pipefail
lib=$1
expected=$2
actual=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -v '^$' | sort -u)
wanted=$(grep -E '^[A-Za-z_][A-Za-z0-9_]*$' "$expected" | sort -u)
if [ "$actual" != "$wanted" ]; then
  echo "exports of $lib differ from $expected:"
  diff <(echo "$wanted") <(echo "$actual") || true
  exit 1
fi
echo "exports of $(basename "$lib") match ($(echo "$wanted" | wc -l) names)"
