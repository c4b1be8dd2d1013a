#!/usr/bin/env bash
# Installs every Debian package Nail Atelier needs to build, run and test.
# Idempotent and quiet when everything is present; uses sudo when not root.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config make
    libgtest-dev libgmock-dev libbenchmark-dev
    libsqlite3-dev libspng-dev zlib1g-dev libpugixml-dev libcli11-dev
    libsdl2-dev libsdl2-mixer-dev libepoxy-dev libegl1-mesa-dev libgl1-mesa-dri libegl-mesa0
    libfreetype-dev libharfbuzz-dev libfribidi-dev libfontconfig-dev
    fonts-noto-core fonts-noto-cjk fonts-material-design-icons-iconfont
    clang libclang-rt-14-dev
    xvfb xauth xdotool imagemagick ccache
    libcairo2-dev libmeshoptimizer-dev
    libsystemd-dev dbus dbus-bin xdg-utils
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
