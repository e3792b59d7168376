#!/usr/bin/env bash
# Loading a ManagerData.mpd of 5,000 items against `gzip -dc` of the same
# file: the load must stay within 3 times gzip's time and hold no more than
# 2 KB per item beyond the items' own records.
#
#   bench/manager_data_load.sh          BUILD=build/bench bench/manager_data_load.sh
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/bench}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULON_BENCH=ON >/dev/null
cmake --build "$BUILD" --target bench_manager_data_load_bench >/dev/null

line=$("$BUILD/bench_manager_data_load_bench" 2>/dev/null | grep '^BM_LoadManagerData')
echo "$line"
value() { sed -n "s/.* $1=\([0-9.e+k]*\).*/\1/p" <<<"$line" | sed 's/k$/e3/'; }
ratio=$(value ratio)
held=$(value held_per_item)
awk -v r="$ratio" -v h="$held" 'BEGIN {
    printf "ratio to gzip -dc : %.2f (limit 3)\nheld per item     : %.0f bytes (limit 2048)\n", r, h;
    exit (r <= 3 && h <= 2048 ? 0 : 1) }'
