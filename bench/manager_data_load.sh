#!/usr/bin/env bash
# Loading a ManagerData.mpd of 5,000 and of 20,000 point records against
# `gzip -dc` of the same file: the load must stay within 3 times gzip's time,
# and 4 times the points may cost at most 4.5 times the time.  Prints the
# limits and whether they are met; the status is 1 when one is not.
#
#   bench/manager_data_load.sh          BUILD=build/bench bench/manager_data_load.sh
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/bench}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULON_BENCH=ON >/dev/null
cmake --build "$BUILD" --target bench_manager_data_load_bench >/dev/null

out=$("$BUILD/bench_manager_data_load_bench" 2>/dev/null | grep -v '^->')
echo "$out"
! grep -q 'NOT met' <<<"$out"
