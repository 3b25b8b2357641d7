#!/usr/bin/env bash
# check-install.sh <build folder>
# Installs a finished build into a scratch folder both ways the game ships, and
# checks what the desktop, the package tools and the program will read there:
#   the default install, Debian's games layout (what the .deb holds under /usr);
#   the "folder" component, the flat program folder the tarball holds.
# Every fault found is named; the exit status is 1 if there was any.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 <build folder>" >&2; exit 2; }
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
faults=0
fault() { echo "check-install: $*" >&2; faults=$((faults + 1)); }

name=dorobera
sizes="16 24 32 48 64 128 256"

# --- the games layout --------------------------------------------------------
prefix=$tmp/usr
cmake --install "$build" --prefix "$prefix" >/dev/null
data=$prefix/share/games/$name

[ -x "$prefix/games/$name" ] || fault "no program at games/$name"
[ -x "$prefix/lib/games/$name/$name-export" ] || fault "no video export at lib/games/$name/$name-export"
for f in share/applications/$name.desktop share/metainfo/$name.metainfo.xml \
    share/man/man6/$name.6.gz share/man/ja/man6/$name.6.gz share/mime/packages/$name.xml \
    share/doc/$name/copyright share/doc/$name/changelog.gz \
    share/games/$name/cg/icon.png; do
    [ -f "$prefix/$f" ] || fault "missing $f"
done
for size in $sizes; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$name.png" ] || fault "no ${size}px icon"
done

# Every picture and sound the build made goes along unchanged; the save file is
# the fresh one, never the records of whoever played in the build folder.
for f in "$build"/cg/*.bmp "$build"/dat/*.wav; do
    rel=${f#"$build"/}
    cmp -s "$f" "$data/$rel" || fault "$rel is not installed as built"
done
cmp -s "$build/dist/my.dat" "$data/dat/my.dat" || fault "the installed dat/my.dat is not the fresh save file"
stray=$(find "$data" -type f ! -name '*.wav' ! -name '*.bmp' ! -name icon.png ! -name my.dat)
[ -z "$stray" ] || fault "files the game does not ship: $stray"

# Relocatable: nothing installed as data names where it was installed or built.
named=$(grep -rlF -e "$prefix" -e "$build" "$prefix/share" || true)
[ -z "$named" ] || fault "files that name a fixed folder: $named"

desktop=$prefix/share/applications/$name.desktop
desktop-file-validate "$desktop" || fault "desktop-file-validate failed"
exec=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ %f$//')
[ -x "$prefix/games/$exec" ] || fault "the desktop entry starts '$exec', which is not the installed program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/256x256/apps/$icon.png" ] || fault "the desktop entry's icon '$icon' is not installed"

# A replay file is known by its name and by its first bytes, and the desktop entry
# opens the type the MIME package declares, with the file as its argument.
mimetype=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$prefix/share/mime/packages/$name.xml")
[ -n "$mimetype" ] || fault "the MIME package declares no type"
grep -qx "MimeType=$mimetype;" "$desktop" || fault "the desktop entry does not open $mimetype"
grep -q '^Exec=.* %f$' "$desktop" || fault "the desktop entry is not given the file (%f)"
XDG_DATA_HOME=$prefix/share update-mime-database "$prefix/share/mime" 2>&1 | grep . && fault "update-mime-database complained"
replay=$(cd "$(dirname "$0")/../tests/replay/data" && pwd)/quiet.rep
cp "$replay" "$tmp/round.rep"
cp "$replay" "$tmp/round-without-suffix"
for f in round.rep round-without-suffix; do
    got=$(XDG_DATA_HOME=$prefix/share XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$tmp/$f" |
        sed -n 's/^ *standard::content-type: //p')
    [ "$got" = "$mimetype" ] || fault "$f is seen as '$got', not $mimetype"
done

# The component id stays the plain program name, as the desktop file, the
# package and the window's desktop file name are; AppStream asks for a reversed
# domain name there, which the game does not have, so that one note is not fatal.
metainfo=$prefix/share/metainfo/$name.metainfo.xml
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$metainfo" ||
    fault "appstreamcli validate failed"
grep -q "<launchable type=\"desktop-id\">$name.desktop</launchable>" "$metainfo" ||
    fault "the AppStream data does not launch $name.desktop"

# The manual pages render with no warning, as lintian checks them: lintian passes over
# the lines groff cannot break or fill in a Japanese page, which man breaks as Japanese
# only under a Japanese locale.
for page in man6 ja/man6; do
    manwarnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/$page/$name.6.gz" 2>&1 >/dev/null |
        { if [ "$page" = ja/man6 ]; then grep -vE "cannot adjust line|can't break line"; else cat; fi; } || true)
    [ -z "$manwarnings" ] || fault "the manual page $page/$name.6 warns: $manwarnings"
done

# --- the program folder (the tarball) -----------------------------------------
folder=$tmp/folder
cmake --install "$build" --component folder --prefix "$folder" >/dev/null
top=$(cd "$folder" && echo *)
[ "$top" = "cg dat $name $name-export" ] ||
    fault "the program folder holds '$top', not 'cg dat $name $name-export'"
[ -x "$folder/$name" ] || fault "no program in the program folder"
cmp -s "$build/dist/my.dat" "$folder/dat/my.dat" || fault "the program folder's dat/my.dat is not the fresh save file"
for f in "$build"/cg/*.bmp "$build"/cg/icon.png "$build"/dat/*.wav; do
    rel=${f#"$build"/}
    cmp -s "$f" "$folder/$rel" || fault "$rel is not in the program folder"
done

if [ "$faults" -ne 0 ]; then
    echo "check-install: $faults fault(s)" >&2
    exit 1
fi
echo "check-install: both layouts install and validate"
