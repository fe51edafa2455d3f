#!/usr/bin/env bash
# Fails when a C++ file of the tree (tracked, or new and not ignored) is not
# laid out as .clang-format says, and names those files.
set -euo pipefail
cd "$(dirname "$0")/.."

format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null; then
  echo "check-format: $format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

mapfile -t files < <(
  { git ls-files; git ls-files --others --exclude-standard; } |
    grep -E '\.(c|cc|cpp|h|hpp)$' | sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done
)

# clang-format names each file it would change in lines
# "<file>:<line>:<column>: error: code should be clang-formatted".
mapfile -t unformatted < <(
  printf '%s\0' "${files[@]}" |
    xargs -0 -n 50 -P "$(nproc)" "$format" --dry-run --Werror 2>&1 >/dev/null |
    sed -nE 's/^(.+):[0-9]+:[0-9]+: (error|warning): code should be clang-formatted.*/\1/p' |
    sort -u || true
)

if [ ${#unformatted[@]} -ne 0 ]; then
  echo "check-format: not formatted as .clang-format says (run clang-format -i on them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "check-format: ${#files[@]} C++ files formatted"
