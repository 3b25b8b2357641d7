#!/usr/bin/env bash
# check-format-test.sh <check-format.sh> <.clang-format>
# Runs the format check on a small git checkout of its own and checks what it says:
# a clean tree passes; a drifted file, tracked or not yet, fails the check and is named,
# and only the drifted files are; files outside the checked folders and a tracked file
# gone from the tree are left alone.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 <check-format.sh> <.clang-format>" >&2; exit 2; }
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
faults=0
fault() { echo "check-format-test: $*" >&2; faults=$((faults + 1)); }

tree=$tmp/tree
mkdir -p "$tree"/{src/base,tests/base,tools,bench,scripts}
cp "$2" "$tree/.clang-format"
formatted='int Twice(int x) {
    return 2 * x;
}
'
for f in src/base/Twice.cpp src/base/Twice.h tests/base/TwiceTest.cpp tools/gen.cpp \
    bench/bench.cpp src/base/Gone.cpp; do
    printf '%s' "$formatted" >"$tree/$f"
done
printf 'int   Drift (int x){return x;}\n' >"$tree/scripts/probe.c" # not a checked folder
git -C "$tree" init -q
git -C "$tree" add .
rm "$tree/src/base/Gone.cpp"

run() { out=$("$check" "$tree" 2>&1) && status=0 || status=$?; }

run
[ "$status" -eq 0 ] || fault "a formatted tree fails ($status): $out"

printf 'int   Twice (int x){return 2*x;}\n' >"$tree/src/base/Twice.cpp"        # tracked
printf 'struct  Probe{int x ;};\n' >"$tree/tests/base/NewTest.h"               # not yet tracked
printf 'int Long(int a, int b) { return a + b + a + b + a + b + a + b + a + b + a + b + a + b + a; }\n' \
    >"$tree/bench/bench.cpp"                                                  # over the column limit
run
[ "$status" -eq 1 ] || fault "a drifted tree exits with $status, not 1: $out"
for f in src/base/Twice.cpp tests/base/NewTest.h bench/bench.cpp; do
    grep -qxF "  $f" <<<"$out" || fault "$f drifted and is not named: $out"
done
for f in src/base/Twice.h tests/base/TwiceTest.cpp tools/gen.cpp scripts/probe.c Gone.cpp; do
    if grep -qF "$f" <<<"$out"; then fault "$f is named, yet not drifted or not checked: $out"; fi
done

if [ "$faults" -ne 0 ]; then
    echo "check-format-test: $faults fault(s)" >&2
    exit 1
fi
echo "check-format-test: the check passes a formatted tree and names each drifted file"
