#!/usr/bin/env bash
# The fuzzing step of the test command: every target replays its seed corpus
# and then fuzzes for a few seconds (FUZZ_SECONDS, default 4). Prints
# executions and crashes per target; exits non-zero on a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/fuzz.sh "${FUZZ_SECONDS:-4}" "$@"
