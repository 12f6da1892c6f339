#!/usr/bin/env bash
# The Debian package made from the build: lintian finds no error and no warning; its
# dependencies name the shared libraries the programs link (dpkg-shlibdeps ran); once unpacked,
# both commands are in usr/bin, the suite folder's Tarnik leads to the tarnik command, and
# every menu entry's command and icon (scalable and at each size, of that size) are there.
#   debian_package_test.sh PACKAGING_DIR BUILD_DIR
build=${2:?usage: $0 PACKAGING_DIR BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/e2e_lib.sh
source "$here/../e2e/e2e_lib.sh" # PASS/FAIL reporting only: no display is needed here
for tool in cpack:cmake dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev lintian:lintian identify:imagemagick; do
    command -v "${tool%%:*}" >/dev/null || {
        echo "SKIP: ${tool%%:*} is not installed (package ${tool#*:})"
        exit 77
    }
done
work=$(mktemp -d /tmp/velmora-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; abort "cpack makes the package"; }
deb=$(ls "$work"/velmora_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || abort "cpack writes velmora_*.deb"
pass "cpack writes $(basename "$deb") ($SECONDS s)"

lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges'
check "lintian: no error and no warning" test "${PIPESTATUS[0]}" -eq 0

depends=$(dpkg-deb -f "$deb" Depends)
# Qt Charts and libzip for the modules that the chart windows and the report forms load.
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libzip4 libxcb1; do
    check "depends on $library" grep -qE "(^|, )$library( |,|$)" <<<"$depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for command in velmora3 tarnik; do
    check "usr/bin/$command is a program" test -x "$root/usr/bin/$command" -a ! -L "$root/usr/bin/$command"
done
for module in libvelmora_charts.so libvelmora_odf.so; do
    check "usr/lib/velmora/modules/$module is there" test -s "$root/usr/lib/velmora/modules/$module"
done
check "the suite folder's Tarnik leads to usr/bin/tarnik" \
    test "$(readlink -f "$root/usr/share/velmora/Arxius_velmora/Tarnik")" = "$root/usr/bin/tarnik"
icons="$root/usr/share/icons/hicolor"
for entry in "$root"/usr/share/applications/*.desktop; do
    name=$(basename "$entry")
    command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    check "$name: its command $command is in usr/bin" test -x "$root/usr/bin/$command"
    check "$name: its icon $icon is scalable" test -s "$icons/scalable/apps/$icon.svg"
    for size in 16 32 48 64 128 256; do
        check "$name: its icon is ${size}x$size" \
            test "$(identify -format '%wx%h' "$icons/${size}x$size/apps/$icon.png" 2>/dev/null)" = "${size}x$size"
    done
done
check "the catalogue entry is installed" test -s "$root/usr/share/metainfo/org.velmora.Velmora3.metainfo.xml"

e2e_finish
