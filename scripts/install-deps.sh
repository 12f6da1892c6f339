#!/usr/bin/env bash
# Installs, with apt-get, only the Debian packages that this machine still lacks, so a
# second run costs a second. Needs root (or sudo) only when something is missing.
set -euo pipefail
packages=(
    build-essential cmake g++ make pkg-config
    qt6-base-dev libxcb1-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick x11-utils openbox xdg-utils
    fonts-liberation fonts-liberation2 fonts-urw-base35
)
missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
