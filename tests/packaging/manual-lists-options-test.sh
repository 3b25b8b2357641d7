#!/usr/bin/env bash
# manual-lists-options-test.sh <manual-lists-options.sh> <program> <manual page source> <README.md>
# The manual page check fails, naming the option, when the program offers an option the
# page does not describe, or one the SYNOPSIS leaves out; naming the key, when the
# bindings table has a key the page's CONTROLS or the README's table of inputs leave out,
# or they list one it does not have; and naming the pad button that --help lists and they
# leave out. The program here is the real one with a line added
# to its help text, in the help text's own layout.
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: $0 <manual-lists-options.sh> <program> <page> <README.md>" >&2; exit 2; }
check=$1
program=$2
page=$3
readme=$4
keys_check="$(dirname "$check")/lists-keys.sh"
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
# (grep reads the whole help: quitting at the first match would cut the program's pipe.)
grep -q -- '-f, --frobnicate' <<<"$("$more" --help)" || fault "the test's program shows no added option"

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

# A program with one more key in its table, written after the Keys: title in the same
# columns: the page and the README both lack it.
more_keys="$tmp/more-keys"
cat >"$more_keys" <<SCRIPT
#!/usr/bin/env bash
"$program" "\$@" | sed -E 's/^Keys:\$/&\n  Ctrl+K          frobnicate/'
SCRIPT
chmod +x "$more_keys"
grep -qx -- '  Ctrl+K          frobnicate' <<<"$(env LC_ALL=C.UTF-8 LANGUAGE= "$more_keys" --help)" ||
    fault "the test's program shows no added key"
out=$("$check" "$more_keys" "$page" 2>&1) && status=0 || status=$?
[ "$status" -eq 1 ] || fault "a key the page lacks passes ($status): $out"
grep -q -- "Ctrl+K is not listed in $page" <<<"$out" || fault "Ctrl+K not named: $out"
out=$("$keys_check" "$more_keys" readme "$readme" 2>&1) && status=0 || status=$?
[ "$status" -eq 1 ] || fault "a key the README lacks passes ($status): $out"
grep -q -- "Ctrl+K is not listed in $readme" <<<"$out" || fault "Ctrl+K not named for the README: $out"

# A program with one more pad button in its help: the page and the README both lack it.
more_pads="$tmp/more-pads"
cat >"$more_pads" <<SCRIPT
#!/usr/bin/env bash
"$program" "\$@" | sed -E 's/^Gamepad buttons:\$/&\n  Paddle 1          frobnicate/'
SCRIPT
chmod +x "$more_pads"
grep -qx -- '  Paddle 1          frobnicate' <<<"$(env LC_ALL=C.UTF-8 LANGUAGE= "$more_pads" --help)" ||
    fault "the test's program shows no added pad button"
out=$("$check" "$more_pads" "$page" 2>&1) && status=0 || status=$?
[ "$status" -eq 1 ] || fault "a pad button the page lacks passes ($status): $out"
grep -q -- "the pad's Paddle 1 is not named in $page" <<<"$out" || fault "Paddle 1 not named: $out"
out=$("$keys_check" "$more_pads" readme "$readme" 2>&1) && status=0 || status=$?
[ "$status" -eq 1 ] || fault "a pad button the README lacks passes ($status): $out"
grep -q -- "the pad's Paddle 1 is not named in $readme" <<<"$out" ||
    fault "Paddle 1 not named for the README: $out"

# A page and a README that write Ctrl+Q where the table has Ctrl+=.
sed '/^\.SH CONTROLS$/,/^\.SH /s/Ctrl+=/Ctrl+Q/' "$page" >"$tmp/keys.6"
sed '/^| Input |/,/^[^|]/s/Ctrl+=/Ctrl+Q/' "$readme" >"$tmp/README.md"
for wrong in "$tmp/keys.6" "$tmp/README.md"; do
    case $wrong in
    *.6) out=$("$check" "$program" "$wrong" 2>&1) && status=0 || status=$? ;;
    *) out=$("$keys_check" "$program" readme "$wrong" 2>&1) && status=0 || status=$? ;;
    esac
    [ "$status" -eq 1 ] || fault "$wrong with Ctrl+Q for Ctrl+= passes ($status): $out"
    grep -q -- "Ctrl+= is not listed in $wrong" <<<"$out" || fault "Ctrl+= not named: $out"
    grep -q -- "$wrong lists Ctrl+Q, which no key binding has" <<<"$out" ||
        fault "Ctrl+Q not named: $out"
    if grep -q -- "Ctrl+Plus" <<<"$out"; then fault "a key listed is named: $out"; fi
done

if [ "$faults" -ne 0 ]; then
    echo "manual-lists-options-test: $faults fault(s)" >&2
    exit 1
fi
echo "manual-lists-options-test: an option missing from the page or its SYNOPSIS is named," \
    "a key missing from the page or the README, or listed there and not bound," \
    "and a pad button missing from them"
