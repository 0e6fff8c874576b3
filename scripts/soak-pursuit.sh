#!/usr/bin/env bash
# The fleeing soak, long: five minutes of fleeing per seed (CI runs one
# minute of one seed). Uses the test build; run `make test` once first.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${TEST_BUILD_DIR:-build/test}/tests/content/pursuit/content_pursuit_soak
SECONDS_PER_RUN=${PURSUIT_SOAK_SECONDS:-300}
for seed in ${SEEDS:-1 2 3 4 5}; do
  echo "== seed $seed, ${SECONDS_PER_RUN} s"
  GAME_LOG_QUIET=1 PURSUIT_SOAK_SEED=$seed PURSUIT_SOAK_SECONDS=$SECONDS_PER_RUN "$BIN" | grep -v '^\[' || exit 1
done
