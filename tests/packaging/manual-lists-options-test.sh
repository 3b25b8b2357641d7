#!/usr/bin/env bash
# manual-lists-options-test.sh <manual-lists-options.sh> <program> <manual page source>
# The manual page check fails, naming the option, when the program offers an option the
# page does not describe, or one the SYNOPSIS leaves out. The program here is the real
# one with a line added to its help text, in the help text's own layout.
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: $0 <manual-lists-options.sh> <program> <page>" >&2; exit 2; }
check=$1
program=$2
page=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
faults=0
fault() { echo "manual-lists-options-test: $*" >&2; faults=$((faults + 1)); }

# The program's help with one more option, written after its --help line in the same
# columns.
more="$tmp/more-options"
cat >"$more" <<SCRIPT
#!/usr/bin/env bash
"$program" "\$@" | sed -E 's/^( +)(-h, --help)( +).*/&\n\1-f, --frobnicate\3Frobnicate./'
SCRIPT
chmod +x "$more"
"$more" --help | grep -q -- '-f, --frobnicate' || fault "the test's program shows no added option"

out=$("$check" "$more" "$page" 2>&1) && status=0 || status=$?
[ "$status" -eq 1 ] || fault "an option the page lacks passes ($status): $out"
grep -q -- "--frobnicate is not described under OPTIONS" <<<"$out" || fault "--frobnicate not named: $out"
grep -q -- "-f is not described under OPTIONS" <<<"$out" || fault "-f not named: $out"
grep -q -- "--frobnicate is not in the SYNOPSIS" <<<"$out" || fault "the SYNOPSIS not checked: $out"
if grep -q -- "--help is not" <<<"$out"; then fault "an option on the page is named: $out"; fi

# A page whose SYNOPSIS leaves out --replay, yet keeps --verify-replay.
sed '/^\.SH SYNOPSIS$/,/^\.SH /s/^\.RB \[ \\-\\-replay \]$/.RB [ \\-\\-watch ]/' "$page" >"$tmp/page.6"
if cmp -s "$page" "$tmp/page.6"; then fault "the test's page still has --replay in its SYNOPSIS"; fi
out=$("$check" "$program" "$tmp/page.6" 2>&1) && status=0 || status=$?
[ "$status" -eq 1 ] || fault "a SYNOPSIS without --replay passes ($status): $out"
grep -q -- "--replay is not in the SYNOPSIS" <<<"$out" || fault "--replay not named: $out"

if [ "$faults" -ne 0 ]; then
    echo "manual-lists-options-test: $faults fault(s)" >&2
    exit 1
fi
echo "manual-lists-options-test: an option missing from the page or its SYNOPSIS is named"
