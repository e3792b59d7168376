#!/usr/bin/env bash
# Two small jobs of the whole program beside a C++ program that only prints
# a line (the floor of starting a process here): a history export of 10
# records (mode 1) and a copy of a small file (mode 0).  farm-bench runs each
# pair in turn, program and floor alternately, pinned alike to the
# processors in CPUS (0,1,2,3,4 unless set); printed for each: the median of
# the pairs' wall-time ratios with their spread (limit 2).  The status is 1
# when a limit is not met.
#
#   bench/small_runs.sh         BUILD=build/bench RUNS=30 CPUS=0,1,2,3,4 bench/small_runs.sh
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/bench}
RUNS=${RUNS:-30}
CPUS=${CPUS:-0,1,2,3,4}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULON_BENCH=ON >/dev/null
cmake --build "$BUILD" --target tabulon >/dev/null
program=$(realpath "$BUILD/tabulon")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#include <cstdio>\nint main() { std::puts("hello"); return 0; }\n' >"$work/line.cpp"
"${CXX:-c++}" -O2 -o "$work/line" "$work/line.cpp"

# The history site: ten "Start Up" records, every record exported.
mkdir -p "$work/history/DBdata" "$work/copy/DBdata"
for key in $(seq 1 10); do
    printf '%d\t2023111422132%d\t0\t0\t0\t605028353\t4\t0\t\t0\t0\t0\t\t0\t0\t\t0\t0\t0\t0\n' \
        "$key" $((key % 10))
done >"$work/history/DBdata/dump.txt"
printf '1\n0\n-1\n-1\n1700000000\n1690000000\n1695000000\nSite\nVer3.12.00\n1\n2 0 0 0 0 0 1\n1\ndump.txt\n' \
    >"$work/history/DBdata/conv.conf"
# The copy site: a file of a few lines.
printf 'a small file\nof three\nlines\n' >"$work/copy/DBdata/sample.dat"
printf '0\n2 0 0 0 0 0 1\nsample.dat\n' >"$work/copy/DBdata/conv.conf"

status=0
for site in history copy; do
    line=$(cd "$work/$site" &&
           farm-bench -n "$RUNS" --pin "$CPUS" --vs "$work/line" -- "$program" 2>&1 |
           awk '/^A\/B wall/ { print $3, $4, $5 }')
    read -r low median high <<<"$line"
    verdict=$(awk -v m="$median" 'BEGIN { print (m <= 2.0 ? "met" : "NOT met") }')
    echo "$site run / a program that prints a line, wall, median: $median [spread $low..$high over $RUNS pairs] (limit 2.00) $verdict"
    [[ $verdict == met ]] || status=1
done
exit $status
