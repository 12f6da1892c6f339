#!/usr/bin/env bash
# The student's tools in Tarnik's real window, driven from the keyboard and the mouse and read
# from screenshots: the chronometer runs in its panel; "Totes les del Sòlid" marks the movable
# layer yellow while the base layer stays blue, and the marked ions that dissolve stay yellow in
# the solution; a frozen picture stays still for two seconds while the chronometer counts on;
# in one-by-one mode a press on a dissolved ion marks it and a second press unmarks it; at the
# diameter ratio 2:1 the marked border is wider.
#   tarnik_tools_test.sh BUILD_DIR [WxH]
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
e2e_begin tarnik_tools Tarnik "$@"

YELLOW="rgb(255,255,0)"
BLUE="rgb(0,0,255)"
BOX_GREEN="rgb(128,255,128)"
CATION="rgb(255,100,0)"
ANION="rgb(0,190,255)"

# bbox IMAGE COLOUR [CROP]: "W H X Y" of the pixels of that colour (W 0 when there are none).
bbox() {
    local crop=${3:-}
    convert "$1" ${crop:+-crop "$crop" +repage} -fuzz 5% -fill black +opaque "$2" \
        -format "%@" info: 2>/dev/null | tr 'x+' '  '
}
# count IMAGE COLOUR CROP: how many pixels of that colour lie inside CROP (WxH+X+Y).
count() {
    convert "$1" -crop "$3" +repage -fuzz 5% -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}
# first IMAGE COLOUR CROP: "X Y" on the screen of the first pixel of that colour inside CROP.
first() {
    local offset=${3#*+} x0 y0
    x0=${offset%+*}
    y0=${offset#*+}
    convert "$1" -crop "$3" +repage -fuzz 5% -fill black +opaque "$2" -fill white -opaque "$2" \
        txt:- 2>/dev/null | awk -F'[,: ]+' -v x0="$x0" -v y0="$y0" \
        '/#FFFFFF/ { print $1 + x0, $2 + y0; exit }'
}
# same IMAGE1 IMAGE2 CROP: the two screenshots agree pixel for pixel inside CROP.
same() {
    convert "$1" -crop "$3" +repage "$E2E_TMP/same-a.png" &&
        convert "$2" -crop "$3" +repage "$E2E_TMP/same-b.png" &&
        [ "$(compare -metric AE "$E2E_TMP/same-a.png" "$E2E_TMP/same-b.png" null: 2>&1)" = "0" ]
}
differ() { ! same "$@"; }

e2e_tarnik_window
pass "Tarnik shows \"$E2E_TARNIK_TITLE\" ($SECONDS s)"
e2e_geometry "$win"

# "Clorur de potassi", then "Cronòmetre" (third entry of "Eines") and its start button.
e2e_keys alt+s Return
e2e_keys alt+e Down Down Return
e2e_grab panel
read -r bw bh bx by < <(bbox "$E2E_TMP/panel.png" "$BOX_GREEN")
[ "${bw:-0}" -gt 0 ] || abort "the chronometer panel shows its three boxes"
pass "the chronometer panel opens with its boxes at ${bx},${by} (${bw}x${bh} px)"
# The three boxes span 240 to 2250 twips of the panel; the button's centre is 2347.5, 667.5
# twips from the first box's corner.
read -r sx sy < <(awk -v w="$bw" -v x="$bx" -v y="$by" \
    'BEGIN { p = w / 2010; printf "%d %d\n", x + 2347.5 * p, y + 667.5 * p }')
xdotool mousemove --sync "$sx" "$sy" click 1
sleep 1.5

# "Totes les del Sòlid": A&ccions, past the two water and freeze entries to the marking
# submenu (one of them is always disabled and skipped), its second entry. The open menus show
# check boxes on the three marking modes only.
e2e_keys alt+c Down Down Right Down
e2e_grab menu-marking
e2e_keep menu-marking
e2e_keys Return
e2e_grab marked-solid
read -r cw ch cx cy < <(bbox "$E2E_TMP/marked-solid.png" "$YELLOW" "$((bx - 30))x${GH}+0+0")
[ "${cw:-0}" -gt 0 ] || abort "the marked crystal shows yellow borders"
# The movable layer's yellow, with the base layer drawn below it.
crystal="$((cw + 20))x$((ch * 2 + 20))+$((cx - 10))+$((cy - 10))"
check "the movable layer is marked yellow ($(count "$E2E_TMP/marked-solid.png" "$YELLOW" "$crystal") px)" \
    test "$(count "$E2E_TMP/marked-solid.png" "$YELLOW" "$crystal")" -gt 50
# Blue borders before and after: the movable layer's turn yellow, the base layer's below stay.
blue_before=$(count "$E2E_TMP/panel.png" "$BLUE" "$crystal")
blue_after=$(count "$E2E_TMP/marked-solid.png" "$BLUE" "$crystal")
check "the base layer keeps its blue border ($blue_after px of $blue_before before marking)" \
    test "$blue_after" -gt 0 -a "$((blue_after * 3))" -lt "$blue_before"

# "Afegir l'aigua", then the ions dissolve for a while.
e2e_keys alt+c Down Return
sleep 6
e2e_grab dissolved
solution="$((bx - 30))x$((cy - 6))+0+0"
sol_yellow=$(count "$E2E_TMP/dissolved.png" "$YELLOW" "$solution")
check "marked ions that dissolved are yellow in the solution ($sol_yellow px)" test "$sol_yellow" -gt 10
check "the crystal still shows blue borders ($(count "$E2E_TMP/dissolved.png" "$BLUE" "$crystal") px)" \
    test "$(count "$E2E_TMP/dissolved.png" "$BLUE" "$crystal")" -gt 0
e2e_keep dissolved

# Running, the scene changes within two seconds; frozen ("Congelar imatge", second entry now
# that the water entry is disabled) it stays still, counts included, and the chronometer runs on.
# Compared: everything above the chronometer panel and everything left of it.
above="${GW}x$((by - 40))+0+0"
left="$((bx - 30))x${GH}+0+0"
clock="$((bw + 20))x$((bh + 10))+$((bx - 10))+$((by - 5))"
e2e_grab run1
sleep 2
e2e_grab run2
check "the running scene moves" differ "$E2E_TMP/run1.png" "$E2E_TMP/run2.png" "$left"
e2e_keys alt+c Down Return
sleep 0.3
e2e_grab frozen1
sleep 2
e2e_grab frozen2
check "the frozen picture and counts stay still for 2 s (above the panel)" \
    same "$E2E_TMP/frozen1.png" "$E2E_TMP/frozen2.png" "$above"
check "the frozen picture stays still for 2 s (left of the panel)" \
    same "$E2E_TMP/frozen1.png" "$E2E_TMP/frozen2.png" "$left"
check "the chronometer counts on while frozen" \
    differ "$E2E_TMP/frozen1.png" "$E2E_TMP/frozen2.png" "$clock"
e2e_keep frozen2

# "Totes a color predeterminat" (fourth entry of the submenu), then "D'una en una" (first).
e2e_keys alt+c Down Down Right Down Down Down Return
e2e_keys alt+c Down Down Right Return
e2e_grab single
read -r ix iy < <(first "$E2E_TMP/single.png" "$CATION" "$solution")
[ -n "${ix:-}" ] || read -r ix iy < <(first "$E2E_TMP/single.png" "$ANION" "$solution")
[ -n "${ix:-}" ] || abort "a dissolved ion to press on"
near="17x17+$((ix - 8))+$((iy - 8))"
check "after the restore no border is yellow near the ion at $ix,$iy" \
    test "$(count "$E2E_TMP/single.png" "$YELLOW" "$near")" -eq 0
xdotool mousemove --sync "$((ix + 1))" "$((iy + 1))" click 1
sleep 0.4
e2e_grab single-marked
check "a press on a dissolved ion marks it ($(count "$E2E_TMP/single-marked.png" "$YELLOW" "$near") px)" \
    test "$(count "$E2E_TMP/single-marked.png" "$YELLOW" "$near")" -gt 4
e2e_keep single-marked
xdotool click 1
sleep 0.4
e2e_grab single-unmarked
check "a second press unmarks it" test "$(count "$E2E_TMP/single-unmarked.png" "$YELLOW" "$near")" -eq 0

# Unfrozen ("Descongelar Imatge"), the scene moves again.
e2e_keys alt+c Down Return
e2e_grab thawed1
sleep 1
e2e_grab thawed2
check "unfrozen, the scene moves again" differ "$E2E_TMP/thawed1.png" "$E2E_TMP/thawed2.png" "$left"

# Reset, the salt again at the diameter ratio 2:1 (third entry of "Diàmetre", the second entry of
# "Eines") and the crystal marked: larger ions with wider yellow borders. Then the water.
narrow=$(count "$E2E_TMP/marked-solid.png" "$YELLOW" "$left")
e2e_keys alt+c Return
e2e_keys alt+s Return
e2e_keys alt+e Down Right Down Down Return
e2e_keys alt+c Down Down Right Down Return
e2e_grab marked-solid-ratio-2
wide=$(count "$E2E_TMP/marked-solid-ratio-2.png" "$YELLOW" "$left")
check "at 2:1 the marked crystal shows more yellow than at 1 ($wide px against $narrow)" \
    test "$wide" -gt "$((narrow * 2))"
e2e_keys alt+c Down Return
sleep 4
e2e_grab marked-ratio-2
e2e_keep marked-ratio-2
check "Tarnik still runs" kill -0 "$E2E_LAST"

e2e_finish
