#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer) and fuzzes each for a
# chosen time, starting from its seed corpus in fuzz/corpus/<target>/.
#
#   scripts/fuzz.sh [seconds-per-target] [target ...]     (default: 60, all)
#
# New inputs go to $FUZZ_BUILD_DIR/corpus-work/<target>, crashes to
# $FUZZ_BUILD_DIR/crashes/<target>; the tree's corpus is only read. A crash
# found should be fixed and its input added to fuzz/corpus/<target>/.
# Prints executions and crashes per target; exits non-zero on any crash.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-60}
shift || true
ALL_TARGETS=(jpeg png json_record base64 profile ias_feed ias_state)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL_TARGETS[@]}")

BUILD=${FUZZ_BUILD_DIR:-build/fuzz}
JOBS=${JOBS:-$(nproc)}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export GAME_LOG_QUIET=1

mkdir -p "$BUILD"
CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGAME_FUZZ=ON -DGAME_TESTS=OFF -DGAME_BENCH=OFF >"$BUILD/configure.log" 2>&1 ||
  { cat "$BUILD/configure.log"; exit 1; }
build_targets=()
for t in "${TARGETS[@]}"; do build_targets+=("fuzz_$t"); done
cmake --build "$BUILD" -j "$JOBS" --target "${build_targets[@]}"

failed=0
summary=()
for t in "${TARGETS[@]}"; do
  seeds="fuzz/corpus/$t"
  work="$BUILD/corpus-work/$t"
  crashes="$BUILD/crashes/$t"
  log="$BUILD/fuzz-$t.log"
  mkdir -p "$work" "$crashes"
  status=0
  "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$work" "$seeds" >"$log" 2>&1 || status=$?
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  found=$(find "$crashes" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  if [ "$status" -ne 0 ] && [ "$found" -eq 0 ]; then found=1; fi
  summary+=("$(printf '%-12s %10s executions  %d crashes' "$t" "${execs:-?}" "$found")")
  if [ "$found" -ne 0 ]; then
    failed=1
    echo "fuzz_$t: crash (exit $status); log: $log, inputs: $crashes" >&2
    grep -m1 -A12 'ERROR:\|fuzz check failed\|deadly signal' "$log" >&2 || tail -20 "$log" >&2
  fi
done

printf '%s\n' "${summary[@]}"
exit $failed
