#!/usr/bin/env bash
# check-layers-test.sh <check-layers.sh>
# Runs the layer check on small trees of its own: layers that include only the ones below
# them pass; each way of breaking the order fails the check and is named.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 <check-layers.sh>" >&2; exit 2; }
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
faults=0
fault() { echo "check-layers-test: $*" >&2; faults=$((faults + 1)); }

# base, then low, sound and high (sound and high stand side by side), the window on top.
clean() {
    rm -rf "$tmp/src"
    mkdir -p "$tmp"/src/{base,low,sound,high,window}
    printf 'add_subdirectory(%s)\n' base low sound high window >"$tmp/src/CMakeLists.txt"
    printf '#pragma once\n' >"$tmp/src/base/Base.h"
    printf '#include "base/Base.h"\n#include "low/Low.h"\n' >"$tmp/src/low/Low.cpp"
    printf '#include "base/Base.h"\n' >"$tmp/src/low/Low.h"
    printf '#include "base/Base.h"\n' >"$tmp/src/sound/Sound.h"
    printf '#include "low/Low.h"\n' >"$tmp/src/high/High.h"
    printf '#include "high/High.h"\n#include "sound/Sound.h"\n#include <QWidget>\n' \
        >"$tmp/src/window/Window.cpp"
    printf 'target_link_libraries(window PUBLIC high Qt6::Widgets)\n' >"$tmp/src/window/CMakeLists.txt"
    printf '#include <QString>\n' >"$tmp/src/high/Text.h"
    mkdir -p "$tmp/QtWidgets"
    touch "$tmp/QtWidgets/QWidget" "$tmp/QtWidgets/QPushButton"
}

run() { out=$("$check" "$tmp/src" "$tmp/QtWidgets" 2>&1) && status=0 || status=$?; }

clean
run
[ "$status" -eq 0 ] || fault "layers in order fail ($status): $out"

# case | file to write | its line | what the check must say
cases=(
    "a layer includes one above it, no cycle|sound/Up.h|#include \"high/High.h\"|sound includes high, a layer above it"
    "base includes a layer|base/Up.h|#include \"low/Low.h\"|base includes another folder"
    "the window is included|high/Win.h|#include \"window/W.h\"|the window is included by: high"
    "two layers include each other|low/Loop.h|#include \"high/High.h\"|cycle"
    "a folder outside the order|extra/X.h|#include \"base/Base.h\"|extra is not a layer of src/CMakeLists.txt"
    "a layer below the window links widgets|high/CMakeLists.txt|target_link_libraries(high Qt6::Widgets)|high links Qt6::Widgets"
    "a layer below the window includes a widget|high/Button.h|#include <QPushButton>|high/Button.h includes <QPushButton>, a widgets header"
    "the same, by the module's folder|low/W.cpp|#include <QtWidgets/QWidget>|low/W.cpp includes <QWidget>, a widgets header"
    "a file of the window that uses no Qt|window/Plain.h|#include \"high/High.h\"|window/Plain.h uses no Qt"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name file line says <<<"$c"
    clean
    mkdir -p "$(dirname "$tmp/src/$file")"
    printf '%s\n' "$line" >"$tmp/src/$file"
    run
    [ "$status" -eq 1 ] || fault "$name: exits with $status, not 1: $out"
    grep -qF "$says" <<<"$out" || fault "$name: does not say \"$says\": $out"
done

if [ "$faults" -ne 0 ]; then
    echo "check-layers-test: $faults fault(s)" >&2
    exit 1
fi
echo "check-layers-test: layers in order pass, and each way out of order is named"
