# Entry points of the suite. Each target first installs (with apt-get) only what is missing.
JOBS ?= $(shell nproc)

.PHONY: deps build run run-tarnik test test-asan soak bench clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

# Starts the launcher, which measures the computer and starts the simulation from its menu.
run: build
	@if [ -x build/Velmora3 ]; then exec build/Velmora3; else exec build/Arxius_velmora/Tarnik; fi

run-tarnik: build
	exec build/Arxius_velmora/Tarnik

# Every test, headless. The core is first built on its own without Qt, which proves that
# nothing below the view includes a Qt header.
test: deps
	cmake --preset core >/dev/null
	cmake --build --preset core -j $(JOBS)
	ctest --preset core -j $(JOBS)
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

test-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The long seeded runs, on the release core build: the simulation's tick soak (SOAK_TICKS
# ticks) and the interface fuzzers of both programs (FUZZ_COMMANDS random user actions each),
# all from SEED, a fresh one unless given (make soak SEED=123). Each prints its seed with the
# line that replays it. make test runs the same tests for 100000 ticks or actions from fixed
# seeds.
SOAK_TICKS ?= 1000000
FUZZ_COMMANDS ?= 1000000
soak: deps
	cmake --preset core >/dev/null
	cmake --build --preset core -j $(JOBS) --target simulation_tests launcher_tests
	@seed="$(SEED)"; [ -n "$$seed" ] || seed=$$(od -An -N4 -tu4 /dev/urandom | tr -d ' '); \
	echo "soak and interface fuzzers from seed $$seed"; \
	VELMORA_SOAK_TICKS=$(SOAK_TICKS) VELMORA_SOAK_SEED=$$seed build-core/tests/simulation_tests \
	    --gtest_filter='SoakRun.SeededCommandsAndSweepsKeepEveryInvariant' && \
	VELMORA_FUZZ_COMMANDS=$(FUZZ_COMMANDS) VELMORA_FUZZ_SEED=$$seed \
	    build-core/tests/simulation_tests --gtest_filter='InterfaceFuzz.*' && \
	VELMORA_FUZZ_COMMANDS=$(FUZZ_COMMANDS) VELMORA_FUZZ_SEED=$$seed \
	    build-core/tests/launcher_tests --gtest_filter='InterfaceFuzz.*'

bench: build
	cmake --build --preset default -j $(JOBS) --target velmora_bench_all
	@for b in build/bench/*_bench; do [ -x "$$b" ] && "$$b" || exit 1; done

clean:
	rm -rf build build-core build-asan
