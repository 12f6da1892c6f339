#!/usr/bin/env bash
# Runs a libFuzzer target for a fixed number of inputs from a fixed seed, starting from the
# seed inputs kept in the repository (which stay untouched: what the run finds goes to the
# working corpus, a fresh folder unless one is given).
#   run_fuzz.sh FUZZER SEED_INPUTS RUNS SEED [WORK_CORPUS]
set -euo pipefail
fuzzer=${1:?usage: $0 FUZZER SEED_INPUTS RUNS SEED [WORK_CORPUS]}
seeds=$2 runs=$3 seed=$4 work=${5:-}
if [ -z "$work" ]; then
    work=$(mktemp -d /tmp/velmora-fuzz.XXXXXX)
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"
# The inputs become real files; in memory when the machine has a tmpfs for it, which runs
# several times faster than a disk that syncs each write.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
echo "fuzzing $(basename "$fuzzer"): $runs inputs, seed $seed (repeat with the same RUNS and SEED)"
# Any sanitizer report ends the run. The quarantine of freed memory is kept small, so that
# the process's memory stays bounded over millions of inputs (about 150 MB). Memory is
# bounded for the whole process and for each allocation; a slow input is a hang. An input
# that fails is saved next to the fuzzer.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:quarantine_size_mb=64}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
artefacts=$(cd "$(dirname "$fuzzer")" && pwd)/
if ! "$fuzzer" -runs="$runs" -seed="$seed" -max_len=8192 -rss_limit_mb=512 \
    -malloc_limit_mb=64 -timeout=10 -print_final_stats=1 -artifact_prefix="$artefacts" \
    "$work" "$seeds"; then
    echo "fuzzing $(basename "$fuzzer"): FAILED with seed $seed; the input is in $artefacts"
    exit 1
fi
echo "fuzzing $(basename "$fuzzer"): $runs inputs from seed $seed, no failure"
