#!/usr/bin/env bash
# lists-keys.sh <program> manual <manual page source> [<controls title>]
# lists-keys.sh <program> readme <README.md>
# Checks that a manual page (the entries of its CONTROLS section, or the translated
# title given, before its first subsection) or the README (its table of inputs) lists
# every key the program's --help prints from the bindings table, and no key the table does
# not have; and that the page's whole section (the README: its table of pad buttons) names
# every pad button --help lists. Each key or button missing, and each key extra, is named;
# the exit status is 1 if there is any.
set -euo pipefail

usage() {
    echo "usage: $0 <program> manual <page> [<controls title>] | <program> readme <README.md>" >&2
    exit 2
}
[ $# -ge 3 ] || usage
program=$1
kind=$2
file=$3
title=${4:-CONTROLS}
faults=0
fault() { echo "lists-keys: $*" >&2; faults=$((faults + 1)); }

# A key as the player reads it: modifiers, then a character, a function key or a name
# ("Z", "Ctrl+=", "F11", "Alt+Enter", ".", "["); words in capitals (START) and lower case are not keys.
only_keys() {
    grep -E '^((Ctrl|Alt|Shift|Meta)\+)*([][A-Z0-9=.]|F[0-9]{1,2}|[A-Z][a-z]+)$' | sort -u || true
}

# The first column of a section of --help, in English ("  F11, Alt+Enter   full screen"),
# an item a line.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 LANGUAGE= "$program" --help) ||
    { echo "lists-keys: $program --help failed" >&2; exit 1; }
column() {
    sed -n "/^$1:\$/,/^\$/p" <<<"$help" | sed -n 's/^  \([^ ].*\)/\1/p' | sed 's/  .*//' |
        sed 's/, /\n/g'
}
table=$(column Keys | only_keys)
[ -n "$table" ] || { echo "lists-keys: no keys in the --help of $program:" >&2; echo "$help" >&2; exit 1; }
# The pad's buttons by the names the player reads ("A / Cross", "Right trigger").
pads=$(column 'Gamepad buttons' | sort -u)
[ -n "$pads" ] || { echo "lists-keys: no pad buttons in the --help of $program:" >&2; echo "$help" >&2; exit 1; }

case $kind in
manual)
    # The bold words of the line after each .TP of the section: every word of .B, the
    # odd arguments of .BR and .BI, the even ones of .RB and .IB; roff's \- is a dash.
    whole=$(sed -n "/^\.SH $title\$/,/^\.SH /p" "$file" | sed 's/\\-/-/g')
    listed=$(sed '/^\.SS /,$d' <<<"$whole" | awk '
        after_tp && /^\./ {
            macro = $1; rest = substr($0, length(macro) + 2); n = 0
            while (length(rest) > 0) {
                sub(/^ +/, "", rest)
                if (rest == "") break
                if (substr(rest, 1, 1) == "\"") {
                    end = index(substr(rest, 2), "\""); if (end == 0) end = length(rest)
                    arg = substr(rest, 2, end - 1); rest = substr(rest, end + 2)
                } else {
                    end = index(rest, " "); if (end == 0) end = length(rest) + 1
                    arg = substr(rest, 1, end - 1); rest = substr(rest, end + 1)
                }
                n++
                bold = macro == ".B" || ((macro == ".BR" || macro == ".BI") && n % 2 == 1) ||
                       ((macro == ".RB" || macro == ".IB") && n % 2 == 0)
                if (bold) print arg
            }
        }
        { after_tp = $0 ~ /^\.TP/ }' | tr ' ' '\n' | only_keys)
    [ -n "$listed" ] || fault "$file lists no keys under $title"
    ;;
readme)
    # The first column of the table of inputs, under its title and rule.
    listed=$(sed -n '/^| Input | What it does |$/,/^[^|]/p' "$file" | sed '1,2d' |
        sed -n 's/^| \([^|]*\) |.*/\1/p' |
        tr ' ,()' '\n\n\n\n' | only_keys)
    [ -n "$listed" ] || fault "$file has no table of inputs (| Input | What it does |)"
    whole=$(sed -n '/^| Pad button | What it does |$/,/^[^|]/p' "$file")
    [ -n "$whole" ] || fault "$file has no table of pad buttons (| Pad button | What it does |)"
    ;;
*) usage ;;
esac

while read -r key; do
    [ -n "$key" ] && fault "$key is not listed in $file"
done < <(comm -23 <(echo "$table") <(echo "$listed"))
while read -r key; do
    [ -n "$key" ] && fault "$file lists $key, which no key binding has"
done < <(comm -13 <(echo "$table") <(echo "$listed"))

while read -r pad; do
    grep -qF -- "$pad" <<<"$whole" || fault "the pad's $pad is not named in $file"
done <<<"$pads"

if [ "$faults" -ne 0 ]; then
    echo "lists-keys: $faults fault(s)" >&2
    exit 1
fi
echo "lists-keys: $file lists the $(wc -l <<<"$table") keys:" $table
echo "lists-keys: and names the $(wc -l <<<"$pads") pad buttons:" $(tr '\n' ';' <<<"$pads")
