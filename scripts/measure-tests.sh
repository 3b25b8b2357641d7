#!/usr/bin/env bash
# measure-tests.sh [BUILD] [JOBS]: runs every test of BUILD (default build) as `make test`
# does, side by side on JOBS (default: the machine's cores), and prints the wall time set
# against its floor: the longest single entry, which no split of the suite can beat, and
# the entries' time added up over the jobs, which no scheduling can beat. The two ratios
# say how much of the run is waiting that a better split or order could still save.
set -euo pipefail
build=${1:-build}
jobs=${2:-$(nproc)}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s.%N)
(cd "$build" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest -j "$jobs" >"$log" 2>&1) ||
    { tail -n 30 "$log"; echo "measure-tests: a test failed" >&2; exit 1; }
end=$(date +%s.%N)
# Lines such as "12/426 Test  #7: name ....   Passed   3.21 sec".
awk -v start="$start" -v end="$end" -v jobs="$jobs" '
    / Test +#[0-9]+: / && / sec$/ {
        t = $(NF - 1); sum += t; n++
        if (t > longest) { longest = t; name = $4 }
    }
    END {
        wall = end - start
        spread = sum / jobs; floor = longest > spread ? longest : spread
        printf "entries: %d, their times added: %.0f s, over %d jobs: %.0f s\n", n, sum, jobs, spread
        printf "longest entry: %.0f s (%s)\n", longest, name
        printf "wall: %.0f s = %.2f x the floor (the larger of the two above, %.0f s)\n",
            wall, wall / floor, floor
    }' "$log"
