#!/usr/bin/env bash
# What the running game costs: CPU share on the title, during a round and on the
# round-end screen, the time from launch to the first painted title, and the peak
# resident memory over a full round. Runs the built game under Xvfb with the null
# sound driver and prints a markdown table. The start-up and the idle title are measured
# side by side with bench/bare_window.cpp, a bare Qt window of the same shape showing
# the same picture: launches alternate between the two, and the table gives the ratio,
# so a busy machine moves both figures alike.
#
#   scripts/measure-cost.sh [build-folder]      (default: build)
#   MEASURE_COST_LAUNCHES=n: launches timed for the title paint (default 5, median shown)
#
# The figures kept, with the commit they were measured at and this command beside each,
# are in docs/performance.md.
#
# Needs xvfb-run, Xvfb, xdotool, ImageMagick and dbus-run-session; a C compiler with the xcb
# headers (pulled in by qt6-base-dev) makes the paint timing precise, otherwise it falls
# back to polling screenshots with `import`, which only resolves ~70 ms.
#
# The game runs from a copy of its folder in a temporary directory, so the save file and
# the report it writes on closing never touch the build, and keeps its settings (zoom,
# full screen, mute) in that directory too, never in the user's.
#
# CPU share: utime + stime of the whole process (every thread, the sound mixer's too)
# from /proc/<pid>/stat over 10 s, as a percentage of one core; the clock-tick
# resolution makes that good to about 0.1 %. A round with input is measured in four
# such windows and the median shown, with the shares of the window thread and of Qt's
# X event thread beside it (the rest is the sound mixer). Its floor is the bare window
# repainting its field on the game's 60 ms tick: one paint a tick and nothing else.
# Both are also read over 40 s as a whole, a quarter of the clock tick's resolution,
# and their ratio given from those: 0.8 % against 0.6 % in 10 s is anything from 1.15 to
# 1.55 times.
#
# Zoom 3: the start-up, the same round with input and the peak memory, the game started
# with --zoom 3 (a 1203 x 999 window, each field pixel a 3 x 3 block) and the same
# presses at three times the coordinates, beside its floor, the bare window blowing its
# picture up to 1200 x 900 at every paint (on the same tick for the round). Both run on a
# second X server with a screen large enough for them, so the zoom-1 figures are taken
# on the same screen as ever.
#
# Memory: the peak resident set (VmHWM) after a title and a whole round, at zoom 1 and
# at zoom 3, beside the bare window's on its title at the same zoom. bench/memory_cost.cpp
# prices a fresh page of memory on this machine and opens the game's sound device alone,
# to show what of the memory and of the start-up the device takes.
#
# Title paint: a small X client started with the game polls the X server every
# millisecond for the 401x333 window and reads back its 400x300 field until nine in
# ten of the pixels equal the title picture (cg/bak.bmp); the time is taken from just
# before the game is executed. At zoom 3 it waits for the 1203x999 window and reads
# back one row of device pixels through every third row of blocks. Beside the time, the
# CPU time the program's threads had used by then, which a busy machine sways less.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
[[ -x $build/dorobera ]] || { echo "no game at $build/dorobera: build it first" >&2; exit 2; }
[[ -x $build/bare_window ]] || { echo "no $build/bare_window: build it first" >&2; exit 2; }

if [[ -z ${MEASURE_COST_INSIDE:-} ]]; then
    for tool in xvfb-run Xvfb xdotool import convert dbus-run-session; do
        command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
    done
    export MEASURE_COST_INSIDE=1
    # A desktop session has a message bus. Without one, every Qt program here forks to
    # try to start one, and afterwards pays a copy-on-write fault for each page of memory
    # it writes: some 15 ms of the game's start-up and 5 of the bare window's that no
    # player would see.
    exec dbus-run-session -- xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$build"
fi

# No sound card here: SDL's null output, which mixes and plays as usual.
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM # the real xcb platform, on the Xvfb display
hz=$(getconf CLK_TCK)
launches=${MEASURE_COST_LAUNCHES:-5}
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config
game_pid= big_screen_pid=
cleanup() {
    if [[ -n $game_pid ]]; then
        kill "$game_pid" 2>/dev/null || true
        # The game lets go of its records lock on the way out; the folder goes after it.
        while kill -0 "$game_pid" 2>/dev/null; do sleep 0.05; done
    fi
    [[ -n $big_screen_pid ]] && { kill "$big_screen_pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

cp -r "$build/dorobera" "$build/bare_window" "$build/cg" "$build/dat" "$work/"

# --- the paint probe (scripts/paintprobe.c) ----------------------------------------

convert "$work/cg/bak.bmp" -depth 8 "rgb:$work/bak.rgb"

# The two programs timed side by side: the game, and the bare window showing its title.
game_caption='ver1.1'
bare_caption='bare window'
zoom=1 # of the programs launched next

# Fallback: the first `import` shot that shows the title; the time is when the shot ended.
# launch_with_screenshots <caption> <program> [args]
launch_with_screenshots() {
    local t0 wid= caption=$1
    shift
    t0=$(date +%s%N)
    (cd "$work" && exec "$@") &
    game_pid=$!
    until wid=$(xdotool search --name "$caption" 2>/dev/null | head -1) && [[ -n $wid ]]; do
        sleep 0.005
    done
    window_ms=$((($(date +%s%N) - t0) / 1000000))
    while :; do
        import -window "$wid" -crop "$((400 * zoom))x$((300 * zoom))+0+0" +repage \
            -sample '400x300!' "rgb:$work/shot.rgb" 2>/dev/null || continue
        local differing
        differing=$(compare -metric AE -depth 8 -size 400x300 "rgb:$work/shot.rgb" \
            "rgb:$work/bak.rgb" null: 2>&1 || true)
        # Nine in ten pixels as in the title picture, as the probe asks.
        awk -v n="$differing" 'BEGIN {exit !(n + 0 < 12000)}' && break
    done
    painted_ms=$((($(date +%s%N) - t0) / 1000000))
    cpu_ms=0
    paint_method="polling import screenshots (upper bound, ~70 ms steps)"
}

# launch_with_probe <caption> <program> [args]
launch_with_probe() {
    shift
    rm -f "$work/probe.out"
    (cd "$work" && exec ./paintprobe -z "$zoom" bak.rgb "$@") >"$work/probe.out" &
    until grep -q '^painted' "$work/probe.out" 2>/dev/null; do sleep 0.05; done
    game_pid=$(awk '/^pid/ {print $2}' "$work/probe.out")
    window_ms=$(awk '/^window/ {print $2}' "$work/probe.out")
    painted_ms=$(awk '/^painted/ {print $2}' "$work/probe.out")
    cpu_ms=$(awk '/^cpu/ {print $2}' "$work/probe.out")
    paint_method="xcb probe, field read back every 1 ms"
}

launch=launch_with_screenshots
cc -O2 -o "$work/paintprobe" "$here/paintprobe.c" -lxcb 2>/dev/null && launch=launch_with_probe

# --- CPU ---------------------------------------------------------------------------
# cpu_ticks [task]: the process's ticks, or one thread's
cpu_ticks() { sed 's/^.*) //' "/proc/$game_pid/${1:+task/$1/}stat" | awk '{print $12 + $13}'; }
percent() { awk -v d="$1" -v hz="$hz" -v s="$2" 'BEGIN {printf "%.1f", 100 * d / hz / s}'; }
# The thread Qt reads X events on.
x_thread() {
    grep -l '^QXcbEventQueue$' /proc/"$game_pid"/task/*/comm 2>/dev/null | head -1 | cut -d/ -f5
}
# Percentage of one core used by the game over the next $1 seconds, the window thread's
# own share, and that of Qt's X event thread: "all main x". The rest is the sound mixer,
# whose threads come and go with the device's pauses.
cpu_shares() {
    local a b ma mb xa=0 xb=0 x
    x=$(x_thread)
    a=$(cpu_ticks) ma=$(cpu_ticks "$game_pid")
    [[ -n $x ]] && xa=$(cpu_ticks "$x")
    sleep "$1"
    b=$(cpu_ticks) mb=$(cpu_ticks "$game_pid")
    [[ -n $x ]] && xb=$(cpu_ticks "$x")
    echo "$(percent $((b - a)) "$1") $(percent $((mb - ma)) "$1") $(percent $((xb - xa)) "$1")"
}
cpu_share() { cpu_shares "$1" | cut -d' ' -f1; }
status_kb() { awk -v k="$1:" '$1 == k {print $2}' "/proc/$game_pid/status"; }
# Start-up time varies from launch to launch; the last launch goes on to the rest.
median() { tr ' ' '\n' | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
range() { tr ' ' '\n' | sort -n | awk 'NR == 1 {lo = $1} {hi = $1} END {print lo "-" hi}'; }
stop_program() {
    kill "$game_pid"
    while kill -0 "$game_pid" 2>/dev/null; do sleep 0.05; done
    sleep 0.5
}
# Launches the bare window and the game in turn at $zoom, $launches times each, timing
# each to its painted title; the last bare window's title CPU and memory are kept in
# bare_title, bare_hwm_kb and bare-<zoom>.smaps, and the last game is left running.
# Sets window_ms, painted_ms, bare_ms (medians) and their ranges, and startup_ratio.
time_startups() {
    local i windows=() paints=() bare_paints=() cpus=() bare_cpus=()
    for ((i = 1; i <= launches; ++i)); do
        $launch "$bare_caption" ./bare_window cg/bak.bmp 0 "$zoom"
        bare_paints+=("$painted_ms") bare_cpus+=("$cpu_ms")
        if ((i == launches)); then
            sleep 3
            bare_title=$(cpu_share 10)
            bare_hwm_kb=$(status_kb VmHWM)
            cp "/proc/$game_pid/smaps" "$work/bare-$zoom.smaps"
        fi
        stop_program
        $launch "$game_caption" ./dorobera --zoom "$zoom"
        windows+=("$window_ms") paints+=("$painted_ms") cpus+=("$cpu_ms")
        ((i < launches)) && stop_program
    done
    window_ms=$(echo "${windows[*]}" | median)
    painted_ms=$(echo "${paints[*]}" | median)
    paint_range=$(echo "${paints[*]}" | range)
    window_range=$(echo "${windows[*]}" | range)
    bare_ms=$(echo "${bare_paints[*]}" | median)
    bare_range=$(echo "${bare_paints[*]}" | range)
    startup_ratio=$(awk -v g="$painted_ms" -v b="$bare_ms" 'BEGIN {printf "%.2f", g / b}')
    cpu_ms=$(echo "${cpus[*]}" | median) bare_cpu_ms=$(echo "${bare_cpus[*]}" | median)
    cpu_ratio=$(awk -v g="$cpu_ms" -v b="$bare_cpu_ms" 'BEGIN {printf "%.2f", (b > 0) ? g / b : 0}')
}
time_startups
window1_ms=$window_ms window1_range=$window_range painted1_ms=$painted_ms paint1_range=$paint_range
bare1_ms=$bare_ms bare1_range=$bare_range startup1_ratio=$startup_ratio bare1_hwm_kb=$bare_hwm_kb
cpu1_ms=$cpu_ms bare1_cpu_ms=$bare_cpu_ms cpu1_ratio=$cpu_ratio

wid=$(xdotool search --name 'ver1.1' | head -1)

# Presses and releases on the field while a round runs: charges of 0.1..1.2 s, one gas.
# play_for <seconds> <zoom>
play_for() {
    local until=$((SECONDS + $1)) x=$((200 * $2)) y=$((150 * $2))
    xdotool mousemove --window "$wid" "$x" "$y" click 3
    while ((SECONDS < until)); do
        xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
        sleep "0.$((RANDOM % 11 + 1))"
        xdotool mouseup 1
        sleep 0.3
    done
}

# The input script at zoom $1 for four 10 s windows: prints the median share of the whole
# process, its range, the medians of the window thread's and Qt's X thread's shares, and
# the share over all 40 s together, read to a quarter of the clock tick's 0.1 %.
measure_play() {
    play_for 42 "$1" &
    local player=$! plays=() mains=() xs=() all main x before
    sleep 1
    before=$(cpu_ticks)
    for _ in 1 2 3 4; do
        read -r all main x < <(cpu_shares 10)
        plays+=("$all") mains+=("$main") xs+=("$x")
    done
    local whole
    whole=$(awk -v d="$(($(cpu_ticks) - before))" -v hz="$hz" 'BEGIN {printf "%.3f", 100 * d / hz / 40}')
    wait "$player"
    echo "$(echo "${plays[*]}" | median) $(echo "${plays[*]}" | range)" \
        "$(echo "${mains[*]}" | median) $(echo "${xs[*]}" | median) $whole"
}
# The share of one core over $1 seconds, to three decimals: for the long floors.
fine_share() {
    local a b
    a=$(cpu_ticks)
    sleep "$1"
    b=$(cpu_ticks)
    awk -v d="$((b - a))" -v hz="$hz" -v s="$1" 'BEGIN {printf "%.3f", 100 * d / hz / s}'
}

sleep 3 # the title lettering types itself in, then the title stands still
title=$(cpu_share 10)
title_hwm_kb=$(status_kb VmHWM)

xdotool mousemove --window "$wid" 200 318 click 1
start_at=$SECONDS
sleep 1.5
caption=$(xdotool getwindowname "$wid")
[[ $caption == FLM:* ]] || { echo "START did not start a round (caption: $caption)" >&2; exit 1; }
sleep 1.5
round_idle=$(cpu_share 10)
read -r round_play play_range round_main round_x round_whole < <(measure_play 1)

rest=$((start_at + 64 - SECONDS)) # 61 s of round, then the round-end screen
((rest > 0)) && sleep "$rest"
end_screen=$(cpu_share 10)
hwm_kb=$(status_kb VmHWM)
cp "/proc/$game_pid/smaps" "$work/game-1.smaps"
rss_kb=$(status_kb VmRSS)
stop_program

# The floor for a round: the bare window repainting its field once a game tick.
(cd "$work" && exec ./bare_window cg/bak.bmp 60) &
game_pid=$!
sleep 3
bare_round=$(cpu_share 10)
bare_round_whole=$(fine_share 40)
stop_program
ratio() { awk -v g="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? g / b : 0}'; }
play_ratio=$(ratio "$round_play" "$bare_round")
play_ratio_whole=$(ratio "$round_whole" "$bare_round_whole")

# --- zoom 3 ------------------------------------------------------------------------
# A second X server whose screen takes the 1203 x 999 window. -noreset: by default it
# resets whenever its last client leaves, and a program connecting then finds no display.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 2>/dev/null &
big_screen_pid=$!
exec 3>&-
until [[ -s $work/display ]]; do
    kill -0 "$big_screen_pid" 2>/dev/null || { echo "Xvfb for zoom 3 did not start" >&2; exit 1; }
    sleep 0.05
done
DISPLAY=:$(<"$work/display")
export DISPLAY

# await_window <caption>: waits for the window and checks it is 1203 x 999; sets wid.
await_window() {
    until wid=$(xdotool search --name "$1" 2>/dev/null | head -1) && [[ -n $wid ]]; do
        sleep 0.05
    done
    local size
    size=$(xdotool getwindowgeometry --shell "$wid" | awk -F= '/^(WIDTH|HEIGHT)=/ {printf "%s ", $2}')
    [[ $size == "1203 999 " ]] || { echo "$1 at zoom 3 is $size, not 1203 x 999" >&2; exit 1; }
}
zoom=3
time_startups
bare3_hwm_kb=$bare_hwm_kb bare3_title=$bare_title
await_window 'ver1.1'
sleep 3
title3=$(cpu_share 10)
xdotool mousemove --window "$wid" $((200 * 3)) $((318 * 3)) click 1
start_at=$SECONDS
sleep 1.5
caption=$(xdotool getwindowname "$wid")
[[ $caption == FLM:* ]] || {
    echo "START did not start a round at zoom 3 (caption: $caption)" >&2
    exit 1
}
sleep 1.5
read -r zoom_play zoom_range zoom_main zoom_x zoom_whole < <(measure_play 3)
rest=$((start_at + 64 - SECONDS))
((rest > 0)) && sleep "$rest"
end_screen3=$(cpu_share 10)
hwm3_kb=$(status_kb VmHWM)
cp "/proc/$game_pid/smaps" "$work/game-3.smaps"
stop_program

# Its floor: the bare window blowing its picture up to 1200 x 900 once a game tick.
(cd "$work" && exec ./bare_window cg/bak.bmp 60 3) &
game_pid=$!
await_window "$bare_caption"
sleep 3
bare_zoom=$(cpu_share 10)
bare_zoom_whole=$(fine_share 40)
stop_program
zoom_ratio=$(ratio "$zoom_play" "$bare_zoom")
zoom_ratio_whole=$(ratio "$zoom_whole" "$bare_zoom_whole")

# What a fresh page costs here, and what the sound device alone takes.
page_us=? device_kb=0 device_ms=?
if [[ -x $build/memory_cost ]]; then
    probe=$("$build/memory_cost")
    page_us=$(awk '/^page_us/ {print $2}' <<<"$probe")
    device_kb=$(awk '/^device_kb/ {print $2}' <<<"$probe")
    device_ms=$(awk '/^device_ms/ {print $2}' <<<"$probe")
fi

# Resident kB per mapping, summed by file name ("anonymous" for the rest): "name kB".
resident_by_mapping() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / {name = (NF >= 6) ? $NF : "anonymous"; sub(/.*\//, "", name)}
         /^Rss:/ {kb[name] += $2}
         END {for (n in kb) print n, kb[n]}' "$1"
}
# Where the game's memory after a round at zoom $1 goes beyond the bare window's at the
# same zoom: every mapping that holds 100 kB more, largest first.
memory_beyond_bare() {
    awk 'NR == FNR {bare[$1] = $2; next}
         {d = $2 - bare[$1]; if (d >= 100) printf "| %s | %d kB |\n", $1, d}' \
        <(resident_by_mapping "$work/bare-$1.smaps") <(resident_by_mapping "$work/game-$1.smaps") |
        sort -t'|' -k3 -rn
}

verdict() { awk -v v="$1" -v aim="$2" 'BEGIN {print (v + 0 < aim + 0) ? "yes" : "NO"}'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

# plus <kB> <MB>: the floor's kB with MB more, in MB.
plus() { awk -v k="$1" -v m="$2" 'BEGIN {printf "%.1f", k / 1024 + m}'; }
above() { awk -v g="$1" -v b="$2" 'BEGIN {printf "%+.1f", (g - b) / 1024}'; }

cat <<EOF

| measure | value | aim | met |
|---|---:|---|---|
| CPU, title screen (bare window: ${bare_title} % at zoom 1, ${bare3_title} % at zoom 3) | ${title} % at zoom 1, ${title3} % at zoom 3 | 0.0 % | $(verdict "$title" 0.05) $(verdict "$title3" 0.05) |
| CPU, round (no input) | ${round_idle} % | <= 1.2 % | $(verdict "$round_idle" 1.25) |
| CPU, round (charging and dropping), median of 4 (range) | ${round_play} % (${play_range}) | | |
| of which the window's thread, median | ${round_main} % | | |
| of which Qt's X event thread, median | ${round_x} % | | |
| bare window repainting once a tick (60 ms) | ${bare_round} % | | |
| round with input, game / bare window repainting | ${play_ratio} x | <= 1.3 x | $(verdict "$play_ratio" 1.305) |
| the same over 40 s each, game / bare window | ${round_whole} % / ${bare_round_whole} % = ${play_ratio_whole} x | <= 1.3 x | $(verdict "$play_ratio_whole" 1.305) |
| CPU, round with input at zoom 3 (1200 x 900 field), median of 4 (range) | ${zoom_play} % (${zoom_range}) | | |
| of which the window's thread / Qt's X event thread, median | ${zoom_main} % / ${zoom_x} % | | |
| bare window repainting a 1200 x 900 field once a tick | ${bare_zoom} % | | |
| round with input at zoom 3, game / bare window repainting | ${zoom_ratio} x | <= 1.3 x | $(verdict "$zoom_ratio" 1.305) |
| the same over 40 s each, game / bare window | ${zoom_whole} % / ${bare_zoom_whole} % = ${zoom_ratio_whole} x | <= 1.3 x | $(verdict "$zoom_ratio_whole" 1.305) |
| CPU, round-end screen | ${end_screen} % at zoom 1, ${end_screen3} % at zoom 3 | 0.0 % | $(verdict "$end_screen" 0.05) $(verdict "$end_screen3" 0.05) |
| launch to window viewable, median of $launches (range) | ${window1_ms} ms (${window1_range}) | | |
| launch to title painted, median of $launches (range) | ${painted1_ms} ms (${paint1_range}) | | |
| the same for the bare window, interleaved (range) | ${bare1_ms} ms (${bare1_range}) | | |
| start-up, game / bare window | ${startup1_ratio} x | <= 1.05 x | $(verdict "$startup1_ratio" 1.055) |
| CPU time of all threads by the painted title, median, game / bare window | ${cpu1_ms} ms / ${bare1_cpu_ms} ms = ${cpu1_ratio} x | | |
| launch to title painted at zoom 3, median of $launches (range) | ${painted_ms} ms (${paint_range}) | | |
| the same for the bare window at zoom 3, interleaved (range) | ${bare_ms} ms (${bare_range}) | | |
| start-up at zoom 3, game / bare window | ${startup_ratio} x | <= 1.05 x | $(verdict "$startup_ratio" 1.055) |
| the same CPU time at zoom 3, game / bare window | ${cpu_ms} ms / ${bare_cpu_ms} ms = ${cpu_ratio} x | | |
| peak resident memory (VmHWM), title and a whole round | $(mb "$hwm_kb") MB (bare $(above "$hwm_kb" "$bare1_hwm_kb") MB) | <= bare + 8 MB = $(plus "$bare1_hwm_kb" 8) MB | $(verdict "$(mb "$hwm_kb")" "$(plus "$bare1_hwm_kb" 8.05)") |
| the bare window's, on its title | $(mb "$bare1_hwm_kb") MB | | |
| the game's on its title | $(mb "$title_hwm_kb") MB | | |
| peak resident memory at zoom 3, title and a whole round | $(mb "$hwm3_kb") MB (bare $(above "$hwm3_kb" "$bare3_hwm_kb") MB) | <= bare + 10 MB = $(plus "$bare3_hwm_kb" 10) MB | $(verdict "$(mb "$hwm3_kb")" "$(plus "$bare3_hwm_kb" 10.05)") |
| the bare window's at zoom 3, on its title | $(mb "$bare3_hwm_kb") MB | | |
| the bare window's plus the sound device alone | $(mb $((bare1_hwm_kb + device_kb))) MB | | |
| opening the sound device alone | $(mb "$device_kb") MB in ${device_ms} ms | | |
| a fresh page of memory (4 kB) here | ${page_us} µs | | |
| resident memory at the end (VmRSS) | $(mb "$rss_kb") MB | | |

CPU: utime+stime of every thread over 10 s, % of one core (CLK_TCK $hz).
Title paint: $paint_method.

Resident memory after the round beyond the bare window's on its title, by mapping
(anonymous: the heap's large blocks, the sound device's voices, the layers):

| mapping | more than the bare window, zoom 1 |
|---|---:|
$(memory_beyond_bare 1)

| mapping | more than the bare window, zoom 3 |
|---|---:|
$(memory_beyond_bare 3)
EOF

# The export of a whole round as a video, against the round's length.
echo
"$here/measure-export.sh" "$build"
