#!/usr/bin/env bash
# program-language-test.sh <program> <golden replay folder>
# The real program speaks the language the locale names: --help, an option it refuses,
# Qt's own words and a replay it cannot read are Japanese under ja_JP.UTF-8 and English
# under C.UTF-8 or a language the game does not speak, LC_ALL and LC_MESSAGES before
# LANG. The game's own texts do not change with it: every golden replay, played again
# under Japanese, ends on the very round-end screen it recorded; one of the first format,
# from before TIME UP was bold, is told as drawn with earlier pictures.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 <program> <golden replay folder>" >&2; exit 2; }
program=$1
golden=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
faults=0
fault() { echo "program-language-test: $*" >&2; faults=$((faults + 1)); }

# Runs the program with the locale settings given ("LANG=...", ...) and none other.
run() {
    local settings=()
    while [ "$1" != -- ]; do settings+=("$1"); shift; done
    shift
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG -u DISPLAY -u WAYLAND_DISPLAY \
        XDG_RUNTIME_DIR="$tmp" "${settings[@]}" "$program" "$@" >"$tmp/out" 2>"$tmp/err" || echo $? >"$tmp/status"
}
status() { if [ -f "$tmp/status" ]; then cat "$tmp/status"; rm "$tmp/status"; else echo 0; fi; }
expect() { # <file> <text>
    grep -qF -- "$2" "$tmp/$1" || fault "$label: no \"$2\" in its std$1: $(cat "$tmp/$1")"
}

printf 'not a replay' >"$tmp/bad.rep"
ja_help=このヘルプを表示して終了します。
en_help="Show this help and exit."
# locale settings | language | the help's own line | Qt's usage line
while IFS='|' read -r settings language; do
    read -ra env <<<"$settings"
    label="$settings"
    run "${env[@]}" -- --help
    [ "$(status)" = 0 ] || fault "$label: --help failed"
    grep -q 'Detected locale' "$tmp/err" && fault "$label: the locale is not installed: $(cat "$tmp/err")"
    if [ "$language" = ja ]; then
        expect out "$ja_help"; expect out "使い方: dorobera [オプション]"
    else
        expect out "$en_help"; expect out "Usage: dorobera [options]"
    fi

    run "${env[@]}" -- --zoom 9
    [ "$(status)" = 2 ] || fault "$label: --zoom 9 is not refused with status 2"
    if [ "$language" = ja ]; then
        expect err "dorobera: --zoom には 1 から 8 までの整数を指定してください（dorobera --help を参照）"
    else
        expect err "dorobera: --zoom takes a whole number from 1 to 8 (see dorobera --help)"
    fi

    run "${env[@]}" -- --no-such-option
    [ "$(status)" = 2 ] || fault "$label: an unknown option is not refused with status 2"
    if [ "$language" = ja ]; then
        expect err "'no-such-option' は未知のオプションです（dorobera --help を参照）"
    else
        expect err "Unknown option 'no-such-option' (see dorobera --help)"
    fi

    run "${env[@]}" -- --verify-replay "$tmp/bad.rep"
    [ "$(status)" = 1 ] || fault "$label: a file that is no replay does not fail"
    if [ "$language" = ja ]; then
        expect err "リプレイ $tmp/bad.rep を読み込めません: リプレイファイルではありません (リプレイの印で始まっていません)"
    else
        expect err "Cannot read the replay $tmp/bad.rep: it is not a replay file (it does not begin with the replay mark)"
    fi
done <<'CASES'
LANG=ja_JP.UTF-8|ja
LANG=C.UTF-8|en
LANG=fr_FR.UTF-8|en
LANG=C.UTF-8 LC_ALL=ja_JP.UTF-8|ja
LANG=C.UTF-8 LC_MESSAGES=ja_JP.UTF-8|ja
LANG=ja_JP.UTF-8 LC_ALL=C.UTF-8|en
CASES

for replay in "$golden"/*.rep; do
    label="$(basename "$replay") under ja_JP.UTF-8"
    run LANG=ja_JP.UTF-8 -- --verify-replay "$replay"
    [ "$(status)" = 0 ] || fault "$label: does not match its recording: $(cat "$tmp/out")"
    expect out "$replay: 記録と一致します"
done

# A round of the first format drawn with the pictures of its day verifies by its rules,
# and says in Japanese that its round-end screen is not compared.
replay="$golden/format1/pierce-first-pictures.rep"
label="$(basename "$replay") under ja_JP.UTF-8"
run LANG=ja_JP.UTF-8 -- --verify-replay "$replay"
[ "$(status)" = 0 ] || fault "$label: does not verify: $(cat "$tmp/out")"
expect out "$replay: 記録と一致します (スコア、ハイスコア 60、最高貫通 4、最高コンボ 5)"
expect out "ラウンド終了画面は、このプログラムの画像のバージョン 2 より前のバージョン"

if [ "$faults" -ne 0 ]; then
    echo "program-language-test: $faults fault(s)" >&2
    exit 1
fi
echo "program-language-test: the program speaks the locale's language, and the game's own texts stay"
