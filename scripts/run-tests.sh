#!/usr/bin/env bash
# Builds the sanitizer test build (every benchmark and tool included, so none
# can rot unseen; benchmarks are built, not run) and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
BUILD=${TEST_BUILD_DIR:-build/test}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export GAME_LOG_QUIET=${GAME_LOG_QUIET:-1}
# A fresh clone in another folder still hits the compiler cache: paths are
# hashed relative to the checkout and the build folder is not part of the key.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_BENCH=ON
cmake --build "$BUILD" -j "$JOBS"
# The window tests need a display: without one they run under a virtual X
# server, so no test is skipped on a headless machine.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  n=90
  while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  export DISPLAY=":$n"
fi
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 300
# Replay the fuzz corpora and fuzz each parser briefly (clang build of its own).
if [ -x scripts/run-fuzz-smoke.sh ]; then
  bash scripts/run-fuzz-smoke.sh
fi
