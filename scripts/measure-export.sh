#!/usr/bin/env bash
# What exporting a replay as a video costs: a whole 61-second round (the golden replay
# busy.rep, played by hand) written at zoom 2 as WebM, MP4 and GIF, each timed on the
# wall clock against the round's own length, the seconds its replay counts. Beside it,
# the same replay played again with --verify-replay, in the same run: the game's own
# share of the work, everything but the pictures' conversion and the encoders. Prints
# a markdown table; scripts/measure-cost.sh runs it too.
#
#   scripts/measure-export.sh [build-folder]      (default: build)
#   MEASURE_EXPORT_RUNS=n: runs of each, the median shown (default 3)
#
# Needs ffprobe (the ffmpeg package) to read the videos' lengths back.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
replay=$here/../tests/replay/data/busy.rep
runs=${MEASURE_EXPORT_RUNS:-3}
[[ -x $build/dorobera ]] || { echo "no game at $build/dorobera: build it first" >&2; exit 2; }
command -v ffprobe >/dev/null || { echo "ffprobe is missing" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$work

# The seconds the round counted: its timer events with the second's bit (ReplayFile.h:
# the event count is the u32 at byte 46, the events follow it).
events=$(od -An -tu4 -j46 -N4 "$replay" | tr -d ' ')
seconds=$(od -An -v -tu1 -j50 -N"$events" "$replay" | tr -s ' ' '\n' |
    awk 'NF && $1 < 16 && $1 % 4 >= 2 { n++ } END { print n }')

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
timed() { # the median wall time of `runs` runs of the command
    for _ in $(seq "$runs"); do
        local start; start=$(now)
        "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
        awk -v a="$(now)" -v b="$start" 'BEGIN { print a - b }'
    done | median
}

verify=$(timed "$build/dorobera" --verify-replay "$replay")
echo "| Export of a ${seconds} s round at zoom 2 | wall time | video length | export / round | export / verify-replay |"
echo "|---|---|---|---|---|"
for suffix in webm mp4 gif; do
    out=$work/round.$suffix
    t=$(timed "$build/dorobera" --export "$replay" "$out")
    length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$out")
    awk -v s="$suffix" -v t="$t" -v l="$length" -v r="$seconds" -v v="$verify" \
        'BEGIN { printf "| %s | %.2f s | %.1f s | %.3f | %.1f |\n", s, t, l, t / r, t / v }'
done
awk -v v="$verify" -v r="$seconds" \
    'BEGIN { printf "| (floor) --verify-replay | %.2f s | | %.3f | 1 |\n", v, v / r }'
