#!/usr/bin/env bash
# The demo installation of a test run, laid out afresh once for every test
# that reads it: lay-out-fixture.sh <source-dir> <build-dir> <root>
set -euo pipefail
rm -rf "$3"
exec "$1/scripts/lay-out-demo.sh" "$2" "$3"
