#!/usr/bin/env bash
# The exports under an address-space limit: the 2,000,000-line history site
# and the 2,000-point energy-data site of the benchmarks, each run under
# every limit of LIMITS (MB, 250 to 700 by 50 unless set) with every worker
# count of WORKERS (1 3 16 unless set).  Before each run the target holds an
# older file; a run must end 0 with the new file in place, or 74 with the
# older file as it was, and leave no temporary file.  Prints a line per run
# and the counts of each site: runs ending 0, 74 and other; the status is 1
# when a run ended otherwise or left the wrong file.  PROGRAM runs another
# build of the program on the same sites.
#
#   bench/memory_limits.sh      BUILD=build/bench LIMITS="300 450" WORKERS=3 bench/memory_limits.sh
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/bench}
LIMITS=${LIMITS:-"250 300 350 400 450 500 550 600 650 700"}
WORKERS=${WORKERS:-"1 3 16"}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULON_BENCH=ON >/dev/null
cmake --build "$BUILD" --target tabulon bench_make_site >/dev/null
program=$(realpath "${PROGRAM:-$BUILD/tabulon}")
sites=$(mktemp -d)
trap 'rm -rf "$sites"' EXIT
"$BUILD/bench_make_site" history "$sites/history"
"$BUILD/bench_make_site" energy "$sites/energy"

older="an older file"
bad=0
for site in history energy; do
    cd "$sites/$site"
    # The name of the file the site's export writes, from a run without limit.
    "$program" >/dev/null 2>&1
    target=$(ls ./*.csv)
    n0=0 n74=0 nother=0
    for limit in $LIMITS; do
        for workers in $WORKERS; do
            printf '%s' "$older" >"$target"
            set +e
            (ulimit -v $((limit * 1000)); TABULON_EXPORT_WORKERS=$workers "$program" \
                >/dev/null 2>&1)
            status=$?
            set -e
            left=$(find . -maxdepth 1 -name '.*.tmp' | wc -l)
            verdict=ok
            case $status in
                0) n0=$((n0 + 1))
                   [ "$(head -c ${#older} "$target")" != "$older" ] || verdict="older file kept" ;;
                74) n74=$((n74 + 1))
                    [ "$(cat "$target")" = "$older" ] || verdict="older file changed" ;;
                *) nother=$((nother + 1)); verdict="status $status" ;;
            esac
            [ "$left" -eq 0 ] || verdict="$verdict, $left temporary file(s) left"
            [ "$verdict" = ok ] || bad=1
            echo "$site ${limit} MB, $workers workers: $status $verdict"
        done
    done
    echo "$site: $n0 ended 0, $n74 ended 74, $nother other"
    cd - >/dev/null
done
exit $bad
