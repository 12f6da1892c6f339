#!/usr/bin/env bash
# The suite's catalogue entry passes appstreamcli's strict validation without the network
# (only pedantic hints may remain), and each program it launches has its menu entry.
#   metainfo_test.sh PACKAGING_DIR BUILD_DIR
set -u
packaging=${1:?usage: $0 PACKAGING_DIR BUILD_DIR}
command -v appstreamcli >/dev/null || {
    echo "SKIP: appstreamcli is not installed (package appstream)"
    exit 77
}
status=0
for metainfo in "$packaging"/*.metainfo.xml; do
    if appstreamcli validate --no-net --strict "$metainfo"; then
        echo "PASS: $(basename "$metainfo") validates"
    else
        echo "FAIL: $(basename "$metainfo") does not validate"
        status=1
    fi
    for id in $(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo"); do
        if [ -f "$packaging/$id" ]; then echo "PASS: launches $id"; else
            echo "FAIL: launches $id, which is not among the menu entries"
            status=1
        fi
    done
done
exit "$status"
