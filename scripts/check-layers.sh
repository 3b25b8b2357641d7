#!/usr/bin/env bash
# Checks the folder graph of src/: base includes no other folder, nothing includes the
# window, and the includes between folders form no cycle.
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
[ $status -eq 0 ] && echo "layers: $(wc -l <<<"$edges") folder includes, no cycle"
exit $status
