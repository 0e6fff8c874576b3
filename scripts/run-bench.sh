#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs each one. Benchmarks that set
# a target print their baseline beside them; compare ratios, not absolute times.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build/bench
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=ON
cmake --build "$BUILD" -j "$(nproc)"
for b in $(find "$BUILD/bench" -type f -executable -name 'bench_*' | sort); do
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 "$@"
done
