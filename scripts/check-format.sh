#!/usr/bin/env bash
# check-format.sh <source folder>
# Checks every C and C++ file of src/, tests/, tools/ and bench/ against the
# .clang-format at the top of the source folder: the files git tracks there and any
# new one on disk beside them. Names each file that clang-format would change; the
# exit status is 1 if there is any, 2 if the check cannot run.
#   CLANG_FORMAT: the clang-format to run (default: clang-format on PATH)
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 <source folder>" >&2; exit 2; }
cd "$1"
clang_format=${CLANG_FORMAT:-clang-format}
command -v "$clang_format" >/dev/null ||
    { echo "check-format: no $clang_format (scripts/install-deps.sh installs it)" >&2; exit 2; }
[ -f .clang-format ] || { echo "check-format: no .clang-format in $PWD" >&2; exit 2; }

folders=(src tests tools bench)
pattern='\.(c|cc|cpp|cxx|h|hh|hpp|hxx|inc)$'
listed() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -- "${folders[@]}"
    fi
    find "${folders[@]}" -type f 2>/dev/null || true
}
mapfile -t files < <(listed | sed 's|^\./||' | grep -E "$pattern" | sort -u)
[ ${#files[@]} -gt 0 ] || { echo "check-format: no C or C++ file found in $PWD" >&2; exit 2; }

present=()
for f in "${files[@]}"; do
    if [ -f "$f" ]; then present+=("$f"); fi # a tracked file may be gone from the tree
done

# One run over every file; each file that would change gets at least one
# "FILE:LINE:COLUMN: error: code should be clang-formatted" line.
status=0
out=$("$clang_format" --dry-run --Werror --style=file "${present[@]}" 2>&1) || status=$?
mapfile -t drifted < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$out" | sort -u)
if [ "$status" -ne 0 ] && [ ${#drifted[@]} -eq 0 ]; then
    echo "check-format: $clang_format failed:" >&2
    echo "$out" >&2
    exit 2
fi
if [ ${#drifted[@]} -ne 0 ]; then
    echo "check-format: ${#drifted[@]} of ${#present[@]} file(s) differ from .clang-format" \
        "(fix with: clang-format -i FILE...):" >&2
    printf '  %s\n' "${drifted[@]}" >&2
    exit 1
fi
echo "check-format: all ${#present[@]} file(s) match .clang-format"
