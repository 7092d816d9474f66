# Sugarline: `make run` to play, `make test` to run every test.
# Both install the Debian packages the game needs first (scripts/install-deps.sh).
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
WERROR ?= ON
# The benchmarks are built by `make bench` (or BENCH=ON); `make test` leaves them out.
BENCH ?= OFF
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
# `make fuzz`: a clang build with AddressSanitizer, UndefinedBehaviorSanitizer and
# libFuzzer, then every fuzz target for FUZZ_SECONDS each (see README, Fuzzing).
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_JOBS ?= 1

.PHONY: all deps configure build run test bench fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSUGARLINE_WERROR=$(WERROR) \
	  -DSUGARLINE_BENCH=$(BENCH) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds only the game, not every test and benchmark.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target sugarline
	@$(BUILD_DIR)/app/sugarline --content content $(ARGS)

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: BENCH = ON
bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DSUGARLINE_WERROR=$(WERROR) -DSUGARLINE_SANITIZE=ON -DSUGARLINE_FUZZ=ON \
	  -DSUGARLINE_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target fuzz_targets sugarline
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) bash fuzz/run.sh $(FUZZ_BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR) $(FUZZ_BUILD_DIR)
