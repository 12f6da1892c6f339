# Entry points of the suite. Each target first installs (with apt-get) only what is missing:
# scripts/install-deps.sh checks the machine and writes DEPS_STAMP when all is there, and runs
# again only when the stamp is gone (make clean) or the script (its package list) is newer, so
# a build on a ready machine runs neither apt-get nor dpkg. make deps checks at once.
JOBS ?= $(shell nproc)
DEPS_STAMP := build/.deps-installed

# The sanitizer run cuts the long tests down through these variables (each test has its own
# default for a plain run).
ASAN_SOAK_TICKS ?= 2000
ASAN_FUZZ_COMMANDS ?= 2000
# make fuzz: inputs and seed of the long libFuzzer run (the seed is printed; pass it back,
# FUZZ_SEED=..., to repeat a run).
FUZZ_RUNS ?= 10000000
FUZZ_SEED ?= $(shell od -An -N4 -tu4 /dev/urandom | tr -d ' ')

# The C++ files that make format and the format check cover: every tracked one.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')
# The folders of our code, for make tidy: files of the compile database and headers it reports on.
TIDY_FOLDERS := $(CURDIR)/(toolkit|suite|simulation|launcher|qtview|apps|bench|data|packaging|tests)/
TIDY_DB ?= build
# make test TEST_TIDY=no leaves out its clang-tidy step (about a minute on 15 cores).
TEST_TIDY ?= yes

.PHONY: deps build run run-tarnik test test-asan test-fuzz fuzz soak bench bench-view bench-start clean \
	format format-check tidy tidy-check package

deps:
	@scripts/install-deps.sh $(DEPS_STAMP)

$(DEPS_STAMP): scripts/install-deps.sh
	@scripts/install-deps.sh $@

build: $(DEPS_STAMP)
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

# Starts the launcher, which measures the computer and starts the simulation from its menu.
run: build
	@if [ -x build/Velmora3 ]; then exec build/Velmora3; else exec build/Arxius_velmora/Tarnik; fi

run-tarnik: build
	exec build/Arxius_velmora/Tarnik

# Every test, headless, each under C.UTF-8 and under the users' ca_ES.UTF-8. First the format
# check; then the core is built on its own without Qt, which proves that nothing below the view
# includes a Qt header; then the full build with every warning an error (build-dev/) runs every
# test (end-to-end under Xvfb included) and clang-tidy on that build (no function over 60 lines in
# simulation/ and launcher/ among its checks); then the
# sanitizer run and a fixed libFuzzer run. make run and make build use build/.
test: $(DEPS_STAMP) format-check
	cmake --preset core >/dev/null
	cmake --build --preset core -j $(JOBS)
	ctest --preset core -j $(JOBS)
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)
	@if [ "$(TEST_TIDY)" != no ]; then $(MAKE) --no-print-directory tidy-check TIDY_DB=build-dev; fi
	@$(MAKE) --no-print-directory test-asan test-fuzz

# Under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, assertions on
# (build-asan/): every core and QtTest test, in both locales. Any report fails its test (the
# options are in CMakePresets.json; Qt on the offscreen platform reports no leak, so nothing
# is suppressed). The leak check does not follow the threads' dynamic TLS blocks
# (intercept_tls_get_addr=0): with glibc 2.36 the sanitizer runtime can take a block's header
# for an older layout and read a range that does not exist, and its tracer then crashes after
# every test has passed; heap, stacks and static TLS are still searched. The end-to-end scripts are left out: they time real windows, which the
# sanitizers slow several times over, and the plain build runs them.
test-asan: $(DEPS_STAMP)
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	VELMORA_SOAK_TICKS=$(ASAN_SOAK_TICKS) VELMORA_FUZZ_COMMANDS=$(ASAN_FUZZ_COMMANDS) \
		ctest --preset asan -j $(JOBS)

# libFuzzer on the budget reader (build-fuzz/, clang): a fixed number of inputs from a fixed
# seed; "make fuzz" runs it far longer.
test-fuzz: $(DEPS_STAMP)
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz

fuzz: $(DEPS_STAMP)
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	LC_ALL=ca_ES.UTF-8 tests/fuzz/run_fuzz.sh build-fuzz/tests/fuzz/budget_reader_fuzz \
		tests/fuzz/budget_corpus $(FUZZ_RUNS) $(FUZZ_SEED) build-fuzz/budget_corpus

# The long seeded runs, on the release core build: the simulation's tick soak (SOAK_TICKS
# ticks) and the interface fuzzers of both programs (FUZZ_COMMANDS random user actions each),
# all from SEED, a fresh one unless given (make soak SEED=123). Each prints its seed with the
# line that replays it. make test runs the same tests for 100000 ticks or actions from fixed
# seeds.
SOAK_TICKS ?= 1000000
FUZZ_COMMANDS ?= 1000000
soak: $(DEPS_STAMP)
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

# Every benchmark, BENCH_REPETITIONS times each (the rows are medians over them), then the
# table of every figure: the product, its floor in the same run and their ratio.
BENCH_REPETITIONS ?= 5
BENCH_ROWS := build/bench/ratio_rows.tsv
bench: build
	cmake --build --preset default -j $(JOBS) --target velmora_bench_all
	@rm -f $(BENCH_ROWS)
	@for b in build/bench/*_bench; do [ -x "$$b" ] || continue; \
	    VELMORA_BENCH_ROWS=$(BENCH_ROWS) "$$b" --benchmark_repetitions=$(BENCH_REPETITIONS) \
	        --benchmark_report_aggregates_only=true || exit 1; done
	@echo; grep -m1 'model name' /proc/cpuinfo; echo "load average: $$(cut -d' ' -f1-3 /proc/loadavg)"
	@bench/ratio_table.sh $(BENCH_ROWS)

# The view's figures on running programs under Xvfb (1920 x 1080), each against its floor
# program and the median of VIEW_RUNS runs: CPU of the animated windows, start-up and memory.
# About three minutes a run.
VIEW_RUNS ?= 5
bench-view: build
	cmake --build --preset default -j $(JOBS) --target velmora_bench_all
	bench/measure_view.sh build $(VIEW_RUNS)

# Start-up and memory alone (a few seconds a run): Tarnik's first and main window and its memory
# 3 s later, beside the maximised and the natural-size hello-world floor.
bench-start: build
	cmake --build --preset default -j $(JOBS) --target velmora_bench_all
	bench/measure_start.sh build $(VIEW_RUNS)

# The Debian package of the suite, build/velmora_<version>_<architecture>.deb; a technician
# installs it with "apt install ./velmora_*.deb".
package: build
	cmake --build --preset default --target package

# Rewrites every tracked C++ file as .clang-format says.
format: $(DEPS_STAMP)
	clang-format -i $(FORMAT_FILES)

# Fails, naming the files, when a tracked C++ file is not formatted as .clang-format says.
format-check: $(DEPS_STAMP)
	@bad=$$(clang-format --dry-run --Werror $(FORMAT_FILES) 2>&1 | \
		sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u); \
	if [ -n "$$bad" ]; then \
		echo "Not formatted as .clang-format says (make format rewrites them):"; \
		printf '  %s\n' $$bad; exit 1; \
	fi

# clang-tidy over the compile database of build/ (TIDY_DB), each file with the .clang-tidy of its
# folder: the root checks, and in simulation/ and launcher/ also no function over 60 lines.
tidy: build
	@$(MAKE) --no-print-directory tidy-check

# The same on a tree that is already built (make test runs it on build-dev/).
tidy-check: $(DEPS_STAMP)
	run-clang-tidy-14 -p $(TIDY_DB) -j $(JOBS) -quiet -header-filter='$(TIDY_FOLDERS)' \
		'$(TIDY_FOLDERS)' >$(TIDY_DB)/tidy.log 2>&1 || { sed 's/\x1b\[[0-9;]*m//g' $(TIDY_DB)/tidy.log | grep -E '(warning|error):'; \
		echo "clang-tidy found the above (whole output in $(TIDY_DB)/tidy.log)"; exit 1; }
	@echo "clang-tidy: no findings"

clean:
	rm -rf build build-dev build-core build-asan build-fuzz
