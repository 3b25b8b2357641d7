#!/usr/bin/env bash
# check-translations-test.sh <check-translations.sh> <lupdate> <source folder> <file.ts>
# The completeness check passes the sources and translation as they are, and fails,
# naming each fault, on a copy with a text new in the sources, a template marked with a
# stray context, a translation that drops its source's place, and a translation of a
# text the sources no longer have.
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: $0 <check> <lupdate> <source folder> <file.ts>" >&2; exit 2; }
check=$1
lupdate=$2
src=$3
ts=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
faults=0
fault() { echo "check-translations-test: $*" >&2; faults=$((faults + 1)); }

"$check" "$lupdate" "$src" "$ts" >/dev/null 2>"$tmp/clean.err" ||
    fault "the check fails the sources as they are: $(cat "$tmp/clean.err")"

cp -r "$src" "$tmp/src"
cat >"$tmp/src/base/Untranslated.cpp" <<'CPP'
const char* kNew = QT_TRANSLATE_NOOP("Message", "a text new in the sources");
const char* kStray = QT_TRANSLATE_NOOP("Messages", "a text in a stray context");
CPP
broken=$tmp/$(basename "$ts")
# "Cannot read %1" loses its place; a text gone from the sources keeps a translation.
sed -e 's|<translation>%1 を読み込めません</translation>|<translation>読み込めません</translation>|' \
    -e 's|<source>Cannot replace %1</source>|<source>Cannot replace %1 any more</source>|' \
    "$ts" >"$broken"
grep -q '<translation>読み込めません</translation>' "$broken" || fault "the fixture did not drop the place"

if "$check" "$lupdate" "$tmp/src" "$broken" >/dev/null 2>"$tmp/broken.err"; then
    fault "the check passes a translation with faults"
fi
for says in 'no translation of "a text new in the sources"' \
    'QT_TRANSLATE_NOOP("Messages"' \
    'the translation of "Cannot read %1" does not keep its places' \
    'a translation of "Cannot replace %1 any more", which the sources no longer have'; do
    grep -qF -- "$says" "$tmp/broken.err" || fault "the check does not say: $says"
done

if [ "$faults" -ne 0 ]; then
    echo "check-translations-test: what the check said:" >&2
    cat "$tmp/broken.err" >&2
    exit 1
fi
echo "check-translations-test: the check names every fault"
