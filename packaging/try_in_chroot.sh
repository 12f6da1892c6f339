#!/usr/bin/env bash
# Installs the package into a clean Debian 12 system with apt, starts both programs from their
# menu entries' command lines on a private X server, and removes the package again. A one-off
# check before the package is handed out (a few minutes: it downloads the dependencies); the
# test run does not use it. Needs root, debootstrap, Xvfb, openbox and ImageMagick's import.
#   try_in_chroot.sh PACKAGE.deb CHROOT_DIR [SCREENSHOT_DIR]
# CHROOT_DIR is made with "debootstrap --variant=minbase bookworm" when it does not exist yet.
set -euo pipefail
deb=$(readlink -f "${1:?usage: $0 PACKAGE.deb CHROOT_DIR [SCREENSHOT_DIR]}")
root=${2:?usage: $0 PACKAGE.deb CHROOT_DIR [SCREENSHOT_DIR]}
shots=${3:-.}
[ -d "$root/usr" ] || debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian

mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
xvfb="" wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    umount "$root/dev" "$root/proc" 2>/dev/null || true
}
trap cleanup EXIT
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./tmp/$(basename "$deb")" \
    </dev/null | tail -n 3
in_root dpkg -s velmora | grep -E '^(Status|Version)'

# The X server's abstract socket is shared with the chroot, which has no /tmp/.X11-unix.
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp 5>"$root/tmp/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$root/tmp/display" ] && break; sleep 0.05; done
display=":$(head -n1 "$root/tmp/display")"
# The window manager runs outside, as the desktop's would.
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
in_root useradd -m alumne 2>/dev/null || true
# entry|seconds: the launcher shows its menu once its benchmark has run.
for run in org.velmora.Tarnik\|8 org.velmora.Velmora3\|35; do
    entry=${run%|*}
    command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$entry.desktop")
    echo "menu entry $entry: $command"
    chroot "$root" env -i PATH=/usr/bin:/bin HOME=/home/alumne DISPLAY="$display" \
        LANG=C.UTF-8 setpriv --reuid=alumne --regid=alumne --init-groups $command \
        >"$root/tmp/$entry.log" 2>&1 &
    pid=$!
    sleep "${run#*|}"
    DISPLAY=$display import -window root "$shots/chroot-$entry.png"
    if kill -0 "$pid" 2>/dev/null; then echo "$entry runs (screenshot $shots/chroot-$entry.png)"; else
        echo "$entry ended: $(cat "$root/tmp/$entry.log")"
        exit 1
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
done

in_root apt-get remove --purge -y -q velmora </dev/null | tail -n 2
left=$(chroot "$root" sh -c 'ls -d /usr/bin/tarnik /usr/bin/velmora3 /usr/share/velmora \
    /usr/share/applications/org.velmora.* 2>/dev/null' || true)
[ -z "$left" ] || { echo "left behind: $left"; exit 1; }
echo "removed: nothing of the package is left"
