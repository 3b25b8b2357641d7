#!/usr/bin/env bash
# Runs every fuzz target at the top of the build folder (fuzz_*) for the given number of
# seconds, each on its own corpus folder.
set -euo pipefail
build=${1:?build folder}
seconds=${2:-60}
shopt -s nullglob
targets=("$build"/fuzz_*)
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz target in $build" >&2; exit 1; }
for path in "${targets[@]}"; do
    [ -x "$path" ] && [ -f "$path" ] || continue
    target=$(basename "$path")
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    echo "== $target for ${seconds}s"
    "$path" -max_total_time="$seconds" -print_final_stats=1 "$corpus"
done
