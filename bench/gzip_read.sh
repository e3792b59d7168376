#!/usr/bin/env bash
# Reading a 50 MB gzip file whole through CUtlFFSFile, side by side with
# `gzip -dc` of the same file to /dev/null.  Prints both times (best of the
# runs for gzip, the median of the repetitions for the reader) and the ratio.
#
#   bench/gzip_read.sh [file.gz]      (default: a 50 MB sample made here)
#   BUILD=build/bench RUNS=5 bench/gzip_read.sh
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/bench}
RUNS=${RUNS:-5}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULON_BENCH=ON >/dev/null
cmake --build "$BUILD" --target bench_gzip_read_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ $# -ge 1 ]]; then
    file=$(realpath "$1")
else
    # Text lines like the controller's dumps: numbers, names, states.
    file=$work/sample.gz
    awk 'BEGIN { srand(1); for (i = 0; i < 4100000; i++)
           printf "%d\t%d\t%.3f\tPoint-%d\t%s\n", i, int(rand() * 100000), rand() * 1000,
                  int(rand() * 5000), (rand() < 0.5 ? "ON" : "OFF") }' | gzip -6 >"$file"
fi
echo "file: $file ($(stat -c %s "$file") bytes, $(gzip -dc "$file" | wc -c) inflated)"

best_ms=""
for _ in $(seq "$RUNS"); do
    start=$(date +%s%N)
    gzip -dc "$file" >/dev/null
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [[ -z $best_ms || $ms -lt $best_ms ]]; then best_ms=$ms; fi
done

reader_ms=$(GZIP_READ_FILE="$file" "$BUILD/bench_gzip_read_bench" \
                --benchmark_repetitions="$RUNS" 2>/dev/null |
            awk '/_median/ { print int($2 + 0.5) }')

echo "gzip -dc > /dev/null : ${best_ms} ms (best of $RUNS)"
echo "CUtlFFSFile open     : ${reader_ms} ms (median of $RUNS)"
awk -v r="$reader_ms" -v g="$best_ms" 'BEGIN { printf "ratio                : %.2f (limit 1.30)\n", r / g;
                                               exit (r / g <= 1.30 ? 0 : 1) }'
