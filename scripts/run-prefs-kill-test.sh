#!/usr/bin/env bash
# Kills a profile writer mid-flush PREFS_KILL_ROUNDS times (25 when unset, as
# in the test command) and checks every reopened store holds its last flush.
#   PREFS_KILL_ROUNDS=500 bash scripts/run-prefs-kill-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TEST_BUILD_DIR:-build/test}
export PREFS_KILL_ROUNDS=${PREFS_KILL_ROUNDS:-25}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export GAME_LOG_QUIET=${GAME_LOG_QUIET:-1}
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_BENCH=OFF
fi
cmake --build "$BUILD" -j "${JOBS:-4}" --target engine_prefs_tests
"$BUILD/tests/engine/prefs/engine_prefs_tests" --gtest_filter='PrefStoreKill.*'
