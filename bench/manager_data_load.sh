#!/usr/bin/env bash
# Loading a ManagerData.mpd of 20,000 and of 80,000 point records against
# `gzip -dc` of the 20,000-point file, in paired rounds: the load of 20,000
# points must stay within 2 times gzip's time, and 4 times the points may
# cost at most 4.2 times the time.  Prints the medians with their spread and
# limits and whether they are met; the status is 1 when one is not.  The
# whole run is held to the processors in CPUS (0-4 unless set), so the
# figures hold alike on a larger machine; ROUNDS rounds (15 unless set).
#
#   bench/manager_data_load.sh          BUILD=build/bench ROUNDS=31 CPUS=0-4 bench/manager_data_load.sh
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/bench}
CPUS=${CPUS:-0-4}
ROUNDS=${ROUNDS:-15}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULON_BENCH=ON >/dev/null
cmake --build "$BUILD" --target bench_manager_data_load_bench >/dev/null

out=$(TABULON_BENCH_ROUNDS=$ROUNDS taskset -c "$CPUS" "$BUILD/bench_manager_data_load_bench" 2>/dev/null | grep -v '^->')
echo "$out"
! grep -q 'NOT met' <<<"$out"
