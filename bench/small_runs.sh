#!/usr/bin/env bash
# Two small jobs of the whole program beside a C++ program that only prints
# a line (the floor of starting a process here): a history export of 10
# records (mode 1) and a copy of a small file (mode 0), in ROUNDS paired
# rounds (101 unless set), program and floor alternately, each started
# straight, the whole run held to the processors in CPUS (0-4 unless set).
# Prints for each the median of the rounds' wall-time ratios with their
# spread (limit 2); the status is 1 when a limit is not met.
#
#   bench/small_runs.sh         BUILD=build/bench ROUNDS=101 CPUS=0-4 bench/small_runs.sh
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/bench}
ROUNDS=${ROUNDS:-101}
CPUS=${CPUS:-0-4}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULON_BENCH=ON >/dev/null
cmake --build "$BUILD" --target bench_small_runs_bench >/dev/null

out=$(TABULON_BENCH_ROUNDS=$ROUNDS taskset -c "$CPUS" "$BUILD/bench_small_runs_bench" 2>/dev/null)
echo "$out"
! grep -q 'NOT met' <<<"$out"
