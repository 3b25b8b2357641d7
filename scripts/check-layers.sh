#!/usr/bin/env bash
# Checks the folder graph of src/: base includes no other folder, nothing includes the
# window, the includes between folders form no cycle, and each folder includes only the
# layers below it: those src/CMakeLists.txt adds before it. Widgets are the window's
# alone: no other folder links Qt6::Widgets or includes one of its headers (the names in
# the QtWidgets header folder, the second argument or found under /usr/include), and
# every file of the window uses Qt, so that what needs no widgets lives below it.
set -euo pipefail
src=$(cd "${1:-$(dirname "$0")/../src}" && pwd)
widgets=${2:-$(ls -d /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets 2>/dev/null | head -n1 || true)}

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
for dir in "$src"/*/; do
    [ "$(basename "$dir")" = window ] && continue
    if grep -qs 'Qt6::Widgets' "$dir"CMakeLists.txt; then
        echo "$(basename "$dir") links Qt6::Widgets"; status=1
    fi
    [ -d "$widgets" ] || continue
    while IFS=: read -r file header; do
        header=${header#QtWidgets/}
        if [ -f "$widgets/$header" ]; then
            echo "${file#"$src"/} includes <$header>, a widgets header"; status=1
        fi
    done < <(grep -Ho '^#include <Q[A-Za-z/]*>' "$dir"*.h "$dir"*.cpp 2>/dev/null |
        sed 's/#include <//; s/>$//' || true)
done
for file in "$src"/window/*.h "$src"/window/*.cpp; do
    [ -f "$file" ] || continue
    grep -q '^#include <Q\|^#include "window/\|^class Q[A-Za-z]*;' "$file" ||
        { echo "window/$(basename "$file") uses no Qt: it belongs in a layer below"; status=1; }
done
[ $status -eq 0 ] && echo "layers: $(wc -l <<<"$edges") folder includes, each of a layer below"
exit $status
