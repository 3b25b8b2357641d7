#!/usr/bin/env bash
# Checks the folder graph of src/: base includes no other folder, nothing includes the
# window, the includes between folders form no cycle, and each folder includes only the
# layers below it: those src/CMakeLists.txt adds before it.
set -euo pipefail
src=$(cd "${1:-$(dirname "$0")/../src}" && pwd)

edges=$(for dir in "$src"/*/; do
    from=$(basename "$dir")
    grep -ho '^#include "[a-z]*/' "$dir"*.h "$dir"*.cpp 2>/dev/null |
        sed 's/#include "//; s|/||' | sort -u | grep -vx "$from" | sed "s/^/$from /" || true
done)

status=0
if grep -q '^base ' <<<"$edges"; then
    echo "base includes another folder:" $(grep '^base ' <<<"$edges"); status=1
fi
if grep -q ' window$' <<<"$edges"; then
    echo "the window is included by:" $(grep ' window$' <<<"$edges" | cut -d' ' -f1); status=1
fi
if ! loop=$(tsort <<<"$edges" 2>&1 >/dev/null); then
    echo "the folders include each other in a cycle:"; echo "$loop"; status=1
fi
order=$(sed -n 's/^add_subdirectory(\([a-z]*\))$/\1/p' "$src/CMakeLists.txt")
layer() { grep -nx "$1" <<<"$order" | cut -d: -f1 || true; } # its place in the order
for dir in "$src"/*/; do
    [ -n "$(layer "$(basename "$dir")")" ] ||
        { echo "$(basename "$dir") is not a layer of src/CMakeLists.txt"; status=1; }
done
while read -r from to; do
    at=$(layer "$from") included=$(layer "$to")
    if [ -n "$at" ] && [ -n "$included" ] && [ "$included" -gt "$at" ]; then
        echo "$from includes $to, a layer above it"; status=1
    fi
done <<<"$edges"
[ $status -eq 0 ] && echo "layers: $(wc -l <<<"$edges") folder includes, each of a layer below"
exit $status
