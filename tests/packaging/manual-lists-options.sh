#!/usr/bin/env bash
# manual-lists-options.sh <program> <manual page source> [<options title> <synopsis title> <controls title>]
# Runs `<program> --help` with no display and checks that every option it prints is
# described under OPTIONS in the manual page, and every long one is in its SYNOPSIS; and
# that the page's CONTROLS list the keys of the bindings table, no more, no fewer
# (lists-keys.sh). A translated page gives its own titles of the three sections.
# Each option or key missing is named; the exit status is 1 if there is any.
set -euo pipefail

[ $# -eq 2 ] || [ $# -eq 5 ] ||
    { echo "usage: $0 <program> <manual page source> [<options title> <synopsis title> <controls title>]" >&2
      exit 2; }
program=$1
page=$2
options_title=${3:-OPTIONS}
synopsis_title=${4:-SYNOPSIS}
controls_title=${5:-CONTROLS}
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
described=$(section "$options_title")
synopsis=$(section "$synopsis_title")
[ -n "$described" ] || fault "$page has no $options_title section"
[ -n "$synopsis" ] || fault "$page has no $synopsis_title section"
for option in "${options[@]}"; do
    names "$option" <<<"$described" || fault "$option is not described under $options_title in $page"
    case $option in
    --*) names "$option" <<<"$synopsis" || fault "$option is not in the $synopsis_title of $page" ;;
    esac
done

"$(dirname "$0")/lists-keys.sh" "$program" manual "$page" "$controls_title" ||
    fault "$page does not list the keys of the bindings table"

if [ "$faults" -ne 0 ]; then
    echo "manual-lists-options: $faults fault(s)" >&2
    exit 1
fi
echo "manual-lists-options: the page lists all ${#options[@]} options: ${options[*]}"
