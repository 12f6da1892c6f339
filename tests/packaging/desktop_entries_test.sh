#!/usr/bin/env bash
# The desktop menu entries pass desktop-file-validate with no error and no warning. Its hints
# are shown but pass: the suite is listed under both Education and Science on purpose.
#   desktop_entries_test.sh PACKAGING_DIR BUILD_DIR
set -u
packaging=${1:?usage: $0 PACKAGING_DIR BUILD_DIR}
command -v desktop-file-validate >/dev/null || {
    echo "SKIP: desktop-file-validate is not installed (package desktop-file-utils)"
    exit 77
}
status=0
for entry in "$packaging"/*.desktop; do
    report=$(desktop-file-validate "$entry" 2>&1)
    rc=$?
    [ -n "$report" ] && echo "$report"
    if [ "$rc" -ne 0 ] || grep -qE ': (error|warning): ' <<<"$report"; then
        echo "FAIL: $(basename "$entry")"
        status=1
    else
        echo "PASS: $(basename "$entry")"
    fi
done
exit "$status"
