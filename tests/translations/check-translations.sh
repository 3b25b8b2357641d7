#!/usr/bin/env bash
# check-translations.sh <lupdate> <source folder> <file.ts>...
# Brings a copy of each translation up to date with the sources, as the build's
# update_translations target does, and names every text the player would see
# untranslated: one the sources gained (lupdate adds it unfinished), one left unfinished,
# and a translation kept for a text the sources no longer have. A translation must keep
# its source's places (%1, %2, ...), or a path or a number goes missing from the box.
# Every message template made below the window must be marked with the context the
# window looks it up in. The exit status is 1 if anything is wrong.
set -euo pipefail

[ $# -ge 3 ] || { echo "usage: $0 <lupdate> <source folder> <file.ts>..." >&2; exit 2; }
lupdate=$1
src=$2
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
faults=0
fault() { echo "check-translations: $*" >&2; faults=$((faults + 1)); }

context=$(sed -n 's/.*kMessageContext = "\([^"]*\)".*/\1/p' "$src/base/Message.h")
[ -n "$context" ] || fault "no kMessageContext in $src/base/Message.h"
strays=$(grep -rnoE 'QT_TRANSLATE_NOOP\("[^"]*"' "$src" | grep -vF "QT_TRANSLATE_NOOP(\"$context\"" || true)
[ -z "$strays" ] || fault "marked with a context other than \"$context\", so never translated: $strays"

# One line a message: its state (finished, unfinished, vanished, obsolete), whether its
# translation keeps its source's places, and its source.
messages() {
    awk 'BEGIN { RS = "</message>" }
        /<source>/ {
            source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source)
            state = "finished"
            if (match($0, /<translation type="[a-z]+"/)) {
                state = substr($0, RSTART + 19, RLENGTH - 20)
            }
            translation = $0; sub(/.*<translation[^>]*>/, "", translation)
            sub(/<\/translation>.*/, "", translation)
            places = "same"
            if (state == "finished" && Places(source) != Places(translation)) places = "differ"
            gsub(/\n/, "\\n", source)
            print state "\t" places "\t" source
        }
        function Places(text,    found, list, i) {
            list = ""
            for (i = 1; i <= 9; ++i) if (index(text, "%" i)) list = list i
            return list
        }' "$1"
}

for ts in "$@"; do
    name=$(basename "$ts")
    copy=$tmp/$name
    cp "$ts" "$copy"
    "$lupdate" -silent -locations none "$src" -ts "$copy" >/dev/null
    while IFS=$'\t' read -r state places source; do
        case $state in
        finished) ;;
        unfinished) fault "$name: no translation of \"$source\"" ;;
        *) fault "$name: a translation of \"$source\", which the sources no longer have ($state)" ;;
        esac
        [ "$places" = same ] || fault "$name: the translation of \"$source\" does not keep its places"
    done < <(messages "$copy")
done

if [ "$faults" -ne 0 ]; then
    echo "check-translations: $faults fault(s); run 'cmake --build <build> --target update_translations', then translate" >&2
    exit 1
fi
echo "check-translations: every text has its translation in $*"
