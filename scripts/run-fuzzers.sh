#!/usr/bin/env bash
# Runs each fuzz target for the given number of seconds on its own corpus folder.
set -euo pipefail
build=${1:?build folder}
seconds=${2:-60}
for target in fuzz_openwave fuzz_loadrecord; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    echo "== $target for ${seconds}s"
    "$build/$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus"
done
