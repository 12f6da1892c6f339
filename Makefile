# Entry points of the suite. Each target first installs (with apt-get) only what is missing.
JOBS ?= $(shell nproc)

.PHONY: deps build run run-tarnik test test-asan bench clean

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

bench: build
	cmake --build --preset default -j $(JOBS) --target velmora_bench_all
	@for b in build/bench/*_bench; do [ -x "$$b" ] && "$$b" || exit 1; done

clean:
	rm -rf build build-core build-asan
