#!/usr/bin/env bash
# manual-lists-options.sh <program> <manual page source>
# Runs `<program> --help` with no display and checks that every option it prints is
# described under OPTIONS in the manual page, and every long one is in its SYNOPSIS.
# Each option missing is named; the exit status is 1 if there is any.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 <program> <manual page source>" >&2; exit 2; }
program=$1
page=$2
faults=0
fault() { echo "manual-lists-options: $*" >&2; faults=$((faults + 1)); }

help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help) ||
    { echo "manual-lists-options: $program --help failed" >&2; exit 1; }

# The option column of the help text: lines that begin with a dash after the indent, up
# to the two spaces before the description ("  -h, --help   Show this help and exit.").
mapfile -t options < <(sed -n 's/^ \{1,\}\(-[^ ].*\)/\1/p' <<<"$help" | sed 's/  .*//' |
    grep -oE '(^|[ ,])--?[[:alnum:]][[:alnum:]-]*' | sed 's/^[ ,]*//' | sort -u)
printf '%s\n' "${options[@]}" | grep -qx -- --help ||
    { echo "manual-lists-options: no --help among the options $program prints:" >&2
      echo "$help" >&2; exit 1; }

# The page as a reader sees it: roff's \- is a plain dash.
section() { sed -n "/^\.SH $1\$/,/^\.SH /p" "$page" | sed '$d' | sed 's/\\-/-/g'; }
names() { grep -qE -- "(^|[^[:alnum:]-])$1([^[:alnum:]-]|\$)"; }
described=$(section OPTIONS)
synopsis=$(section SYNOPSIS)
[ -n "$described" ] || fault "$page has no OPTIONS section"
[ -n "$synopsis" ] || fault "$page has no SYNOPSIS section"
for option in "${options[@]}"; do
    names "$option" <<<"$described" || fault "$option is not described under OPTIONS in $page"
    case $option in
    --*) names "$option" <<<"$synopsis" || fault "$option is not in the SYNOPSIS of $page" ;;
    esac
done

if [ "$faults" -ne 0 ]; then
    echo "manual-lists-options: $faults fault(s)" >&2
    exit 1
fi
echo "manual-lists-options: the page lists all ${#options[@]} options: ${options[*]}"
