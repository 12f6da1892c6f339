#!/usr/bin/env bash
# Installs, with apt-get, only the Debian packages that this machine still lacks, so a
# second run costs a second. Needs root (or sudo) only when something is missing.
#   install-deps.sh [STAMP]
# With STAMP, writes that file once every package is there and the locale is generated; the
# Makefile reruns this script only when the stamp is missing or older than this script (the
# package list is here), so a build runs no apt-get or dpkg once the machine is ready.
set -euo pipefail
stamp=${1:-}
packages=(
    build-essential cmake g++ make pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libxcb1-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick x11-utils openbox xdg-utils
    fonts-liberation fonts-liberation2 fonts-urw-base35
    libzip-dev poppler-utils fonts-dejavu-core python3
    locales clang libclang-rt-14-dev clang-format clang-tidy
    desktop-file-utils appstream lintian dpkg-dev
    dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
)
missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
# The tests run under the users' locale, Catalan, as well as C.UTF-8. It is enabled in
# /etc/locale.gen, so a later locale-gen keeps it.
if ! locale -a 2>/dev/null | grep -qix 'ca_ES.utf8'; then
    echo "Generating the locale ca_ES.UTF-8"
    "${sudo_cmd[@]}" sed -i 's/^# *\(ca_ES.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -qx 'ca_ES.UTF-8 UTF-8' /etc/locale.gen ||
        echo 'ca_ES.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo_cmd[@]}" locale-gen
fi
if [ -n "$stamp" ]; then
    mkdir -p "$(dirname "$stamp")"
    printf '%s\n' "${packages[@]}" >"$stamp"
fi
