#!/usr/bin/env bash
# Every escort route with five seeds each (CI drives each route once).
# Uses the test build; run `make test` once first.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${TEST_BUILD_DIR:-build/test}/tests/content/escort/content_escort_soak
GAME_LOG_QUIET=1 ESCORT_SOAK_SEEDS=${ESCORT_SOAK_SEEDS:-5} "$BIN" | grep -v '^\[ *\(RUN\|OK\) '
