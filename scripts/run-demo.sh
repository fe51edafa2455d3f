#!/usr/bin/env bash
# Lays out the demo installation from a build and runs the system on it.
set -euo pipefail
build=${1:-build}
root=${2:-$build/demo-root}
echo "Built deliverables in $build/BIN:"
ls -1 "$build/BIN" 2>/dev/null || echo "  (none yet)"
