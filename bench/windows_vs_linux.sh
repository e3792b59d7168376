#!/usr/bin/env bash
# The Windows program under wine against the Linux program on the same
# sites: the history and energy example sites as they stand (start-up
# dominates), and the history site with its dump grown to HISTORY_LINES
# lines (200,000 unless set; the example's lines again and again, each with
# a key of its own).  Each run is in a fresh copy; ROUNDS runs a side (5
# unless set), alternately.  Prints each side's median time and the ratio
# wine / Linux; there is no limit to meet.
#
#   bench/windows_vs_linux.sh
#   LINUX_PROGRAM=build/x/tabulon WINDOWS_PROGRAM=build/windows/tabulon.exe bench/windows_vs_linux.sh
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
ROUNDS=${ROUNDS:-5}
HISTORY_LINES=${HISTORY_LINES:-200000}
WINE=${WINE:-/usr/lib/wine/wine64}
export WINEPREFIX=${WINEPREFIX:-$top/build/wine-prefix} WINEDEBUG=-all

# Release builds of both, unless given (LINUX_PROGRAM, WINDOWS_PROGRAM).
linux_program=${LINUX_PROGRAM:-}
windows_program=${WINDOWS_PROGRAM:-}
if [ -z "$linux_program" ]; then
    cmake -S . -B build/bench-linux -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        >/dev/null
    cmake --build build/bench-linux --target tabulon >/dev/null
    linux_program=$top/build/bench-linux/tabulon
fi
if [ -z "$windows_program" ]; then
    BUILD_DIR=$top/build/windows scripts/build-windows >/dev/null
    windows_program=$top/build/windows/tabulon.exe
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The grown history site.
mkdir -p "$scratch/sites"
cp -a examples/history "$scratch/sites/history-large"
awk -F'\t' -v OFS='\t' -v want="$HISTORY_LINES" '
    { line[NR] = $0 }
    END { for (i = 0; i < want; ++i) { $0 = line[i % NR + 1]; $1 = i + 1; print } }' examples/history/DBdata/history.txt \
    >"$scratch/sites/history-large/DBdata/history.txt"
cp -a examples/history examples/energy "$scratch/sites/"

seconds_of() {  # runs the command in a fresh copy of the site; prints its seconds
    local site=$1; shift
    rm -rf "$scratch/run"
    cp -a "$scratch/sites/$site" "$scratch/run"
    local start end
    start=$(date +%s.%N)
    (cd "$scratch/run" && "$@" >/dev/null 2>&1)
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-14s %10s %10s %8s\n' site "Linux s" "wine s" ratio
for site in history energy history-large; do
    : >"$scratch/linux.times"
    : >"$scratch/wine.times"
    for ((r = 0; r < ROUNDS; ++r)); do
        seconds_of "$site" "$linux_program" >>"$scratch/linux.times"
        seconds_of "$site" "$WINE" "$windows_program" >>"$scratch/wine.times"
    done
    linux=$(median <"$scratch/linux.times")
    wine=$(median <"$scratch/wine.times")
    printf '%-14s %10.3f %10.3f %8.1f\n' "$site" "$linux" "$wine" "$(awk -v w="$wine" -v l="$linux" 'BEGIN { print w / l }')"
done
