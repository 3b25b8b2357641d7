#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev libgl-dev libfreetype-dev libfontconfig-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n locales-all
    libsdl2-dev libsndfile1-dev
    libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev ffmpeg
    googletest libgtest-dev libbenchmark-dev
    fonts-ipafont-gothic
    xvfb xauth xdotool x11-utils imagemagick libx11-dev dbus-daemon openbox
    pulseaudio pulseaudio-utils
    dpkg-dev lintian desktop-file-utils appstream clang-format
)
if [ "${WITH_FUZZ:-0}" = 1 ]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
