# Two entry points: `make run` (install, build, start the game) and
# `make test` (install, build with sanitizers, run every test).
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
ARGS ?=

.PHONY: run test build deps bench fuzz clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF -DGAME_BENCH=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target patrolcity

run: build
	./$(RELEASE_DIR)/app/patrolcity $(ARGS)

test: deps
	bash scripts/run-tests.sh

bench: deps
	bash scripts/run-bench.sh

fuzz: deps
	bash scripts/fuzz.sh

clean:
	rm -rf build
