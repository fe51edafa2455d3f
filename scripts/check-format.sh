#!/usr/bin/env bash
# Fails when a changed C++ file is not laid out as .clang-format says.
#   check-format.sh [base]
# The changed files are those that differ from `base` (committed or not);
# without it, from the merge base with the branch `main` (or `origin/main`).
# With nothing changed since then, as in a fresh clone of main, the files of
# the last commit are checked. The tree as a whole is not reformatted.
set -euo pipefail
cd "$(dirname "$0")/.."

format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null; then
  echo "check-format: $format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

# The empty tree: the base of a history with a single commit.
empty_tree=$(git hash-object -t tree /dev/null)

base=${1:-}
if [ -z "$base" ]; then
  for branch in main origin/main; do
    if base=$(git merge-base HEAD "$branch" 2>/dev/null); then break; fi
    base=""
  done
  head=$(git rev-parse HEAD)
  if [ -z "$base" ] || { [ "$base" = "$head" ] && git diff --quiet HEAD; }; then
    base=$(git rev-parse -q --verify HEAD^ || echo "$empty_tree")
  fi
fi

mapfile -t files < <(
  {
    git diff --name-only --diff-filter=ACMR "$base" --
    git ls-files --others --exclude-standard
  } | grep -E '\.(c|cc|cpp|h|hpp)$' | sort -u
)

unformatted=()
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  if ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done

if [ ${#unformatted[@]} -ne 0 ]; then
  echo "check-format: not formatted as .clang-format says (run clang-format -i on them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "check-format: ${#files[@]} changed C++ files formatted"
