#!/usr/bin/env bash
# Makes the skins as Skins/<name>/captionbar.gif and borders.gif beside this
# script. The results are checked in; run this again only to change them
# (needs imagemagick, from scripts/setup).
#   make_skins.sh               makes every skin
#   make_skins.sh --check DIR   checks the skins in DIR/<name>/ against the
#                               program's skin geometry (the tests run this on
#                               the skins copied beside the program)
#
# Every skin fits the program's fixed skin geometry; skins differ in their
# colours and in whether the menu row is raised or sunken.
#   captionbar.gif, 474 x 40, as high as the frame's top margin:
#     columns 0-179    the active caption, drawn as a whole frame 180 wide.
#                      The painter keeps columns 0-13 as the left end, repeats
#                      15-107 and puts 107-179 at the right edge (column 180
#                      falls just outside the window), so a frame that is the
#                      same in every column between its two edges stretches
#                      to any width.
#     columns 180-223  the control buttons, 11 x 14 each: close, restore,
#                      maximise, minimise; normal in rows 0-13, pressed in
#                      rows 14-27. The painter puts them at y 3.
#     from column 250  the same again for an inactive window.
#   borders.gif, 56 x 16: seven 8 x 8 tiles (left border, unused, bottom-left
#     corner, bottom border, right border, bottom-right corner, bottom-right
#     corner with a sizing grip), active in rows 0-7, inactive in rows 8-15.
#     The left border shows all 8 columns of its tile, the right border the
#     last 7 of its tile and the bottom border the last 7 rows of its tile:
#     the client area covers the rest.
#
# Rows of the caption: 0 outline; 1-18 the title strip (the title is drawn
# from y 3, the buttons over 3-16); 19 a rule; 20-38 the menu row, whose
# titles are drawn with their frames from 22 to 38; 39 the line above the
# sunken client area. Light falls from the top left: raised edges are light
# at the top and left and dark at the bottom and right, sunken ones the
# other way round.
set -euo pipefail
[ "${1:-}" = --check ] && check_dir=$(realpath "$2")
cd "$(dirname "$0")"
convert=/usr/bin/convert
identify=/usr/bin/identify

# The program's skin geometry, the same for every skin.
caption_height=40
left_end=14          # ActiveLeftEnd
right_start=107      # ActiveRightStart
right_end=180        # ActiveRightEnd
inactive_offset=250  # InactiveOffset
button_width=11      # ButtonWidth
button_height=14     # ButtonHeight
button_top=3         # ControlButtonOffsetY
left_border=8        # LeftBorderWidth
tile=8
caption_width=$((inactive_offset + right_end + 4 * button_width))
borders_width=$((7 * tile))

# ---- Colours ---------------------------------------------------------------
# Colours are "#rrggbb". The helpers leave their answer in REPLY: a subshell
# per pixel run would make the script slow.

channel() { REPLY=$((16#${1:$((1 + 2 * $2)):2})); }

# mix A B n d: the colour n/d of the way from A to B.
mix() {
    local out="#" i a b
    for i in 0 1 2; do
        channel "$1" $i; a=$REPLY
        channel "$2" $i; b=$REPLY
        printf -v out '%s%02x' "$out" $(((2 * (a * ($4 - $3) + b * $3) + $4) / (2 * $4)))
    done
    REPLY=$out
}

# quiet C: C for an inactive window: seven tenths of its colour taken out
# and its distance from middle grey cut by a sixth, so that edges and
# gradients are softer too.
quiet() {
    local out="#" i c grey=0
    for i in 0 1 2; do
        channel "$1" $i
        grey=$((grey + REPLY * (i == 0 ? 299 : i == 1 ? 587 : 114)))
    done
    grey=$(((grey + 500) / 1000))
    for i in 0 1 2; do
        channel "$1" $i
        c=$(((7 * grey + 3 * REPLY) * 5 + 10 * 128 + 30))  # sixtieths
        printf -v out '%s%02x' "$out" $((c / 60))
    done
    REPLY=$out
}

# ---- The skins' palettes -----------------------------------------------------
# Every skin names the same colours; the inactive look is each one quietened.
#   outline       the window's outermost ring
#   title_top, title_bottom, title_light, title_dark
#                 the title strip: its gradient and its raised edges
#   rule          the line between the title strip and the menu row
#   menu_inset    no: the menu row is the top of a raised plate that runs on
#                 as the borders (menu_bottom is then the borders' face);
#                 yes: the menu row lies sunken in the client area's well,
#                 inside borders of their own colour
#   menu_top, menu_bottom
#                 the menu row's gradient
#   face, plate_light, plate_dark
#                 the borders' face and raised edges
#   well_dark, well_light
#                 the sunken edges around the client area
#   button_*      the control buttons (button_close_* the close button): the
#                 outline, raised edges, face gradient and glyph, and the
#                 face gradient when pressed
# The menu row stays close to the drop-down menus' navy (33, 59, 122), under
# the menu titles' light blue (136, 178, 255); the title strip stays light
# under the dark red title (129, 0, 0).

palette_ZeltoBlue() {
    P=(
        [outline]="#0b1838"
        [title_top]="#eef3fd" [title_bottom]="#bccdef" [title_light]="#ffffff" [title_dark]="#8ea6d6"
        [rule]="#0b1838"
        [menu_inset]=no [menu_top]="#2e4f9a" [menu_bottom]="#213b7a"
        [face]="#213b7a" [plate_light]="#6f8fd0" [plate_dark]="#14244e"
        [well_dark]="#0a1432" [well_light]="#5a78bc"
        [button_outline]="#1a2f66" [button_light]="#b4c8f0" [button_dark]="#203a7c"
        [button_top]="#7495d6" [button_bottom]="#3e62b0" [button_glyph]="#ffffff"
        [button_pressed_top]="#2f4f96" [button_pressed_bottom]="#4a6cb6"
        [button_close_outline]="#4e0c0c" [button_close_light]="#eab0a8" [button_close_dark]="#5e1010"
        [button_close_top]="#cc5a50" [button_close_bottom]="#8f1c1c" [button_close_glyph]="#ffffff"
        [button_close_pressed_top]="#761616" [button_close_pressed_bottom]="#a83a34"
    )
}

palette_ZeltoSilver() {
    P=(
        [outline]="#2b2f38"
        [title_top]="#f8f9fb" [title_bottom]="#c9ced8" [title_light]="#ffffff" [title_dark]="#98a0ad"
        [rule]="#8a919e"
        [menu_inset]=yes [menu_top]="#2e4c94" [menu_bottom]="#213b7a"
        [face]="#d4d8df" [plate_light]="#ffffff" [plate_dark]="#868d9a"
        [well_dark]="#3a3f4a" [well_light]="#ffffff"
        [button_outline]="#4a505c" [button_light]="#ffffff" [button_dark]="#8a919e"
        [button_top]="#f2f4f7" [button_bottom]="#c4c9d3" [button_glyph]="#2b2f38"
        [button_pressed_top]="#aab1bd" [button_pressed_bottom]="#d3d7de"
        [button_close_outline]="#4a505c" [button_close_light]="#ffffff" [button_close_dark]="#8a919e"
        [button_close_top]="#f2f4f7" [button_close_bottom]="#c4c9d3" [button_close_glyph]="#8c1010"
        [button_close_pressed_top]="#aab1bd" [button_close_pressed_bottom]="#d3d7de"
    )
}

palette_ZeltoGold() {
    P=(
        [outline]="#10183a"
        [title_top]="#fdf7e2" [title_bottom]="#ead7a2" [title_light]="#fffdf5" [title_dark]="#c2a35a"
        [rule]="#8a6612"
        [menu_inset]=no [menu_top]="#2d4b94" [menu_bottom]="#213b7a"
        [face]="#213b7a" [plate_light]="#c9a646" [plate_dark]="#131f48"
        [well_dark]="#0a1432" [well_light]="#b08a2a"
        [button_outline]="#10183a" [button_light]="#7088c6" [button_dark]="#101c44"
        [button_top]="#3a59a2" [button_bottom]="#1f3874" [button_glyph]="#ffd54a"
        [button_pressed_top]="#172a5c" [button_pressed_bottom]="#2b4586"
        [button_close_outline]="#3e0a0a" [button_close_light]="#e0a07a" [button_close_dark]="#4a0c0c"
        [button_close_top]="#b03a2c" [button_close_bottom]="#741414" [button_close_glyph]="#ffe9a0"
        [button_close_pressed_top]="#5e1010" [button_close_pressed_bottom]="#8e2a22"
    )
}

skins=(ZeltoBlue ZeltoSilver ZeltoGold)

# ---- Drawing -------------------------------------------------------------------
# Shapes are collected as ImageMagick drawing primitives and drawn in one go,
# without anti-aliasing, so every pixel has exactly the colour it is given.

mvg=""
# rect X0 Y0 X1 Y1 COLOUR: fills the pixels from (X0, Y0) to (X1, Y1), inclusive.
rect() { mvg+="fill '$5' rectangle $1,$2 $3,$4"$'\n'; }

# The glyphs, 5 x 6, in the cell order: close, restore, maximise, minimise.
# They sit in the middle of the button's face, pressed one pixel further
# right and down.
glyphs=(
    "#...# ##.## .###. .###. ##.## #...#"
    ".#### .#..# ##### #..## #..#. ####."
    "##### ##### #...# #...# #...# #####"
    "..... ..... ..... ..... ##### #####"
)

# caption_row Y: the colour of the caption's background in row
# Y, without the frame's edges (the title strip or menu row gradient).
caption_row() {
    local y=$1
    if ((y <= 1)); then
        REPLY=${pal[title_light]}
    elif ((y <= 17)); then
        mix "${pal[title_top]}" "${pal[title_bottom]}" $((y - 2)) 15
    elif ((y == 18)); then
        REPLY=${pal[title_dark]}
    elif ((y == 19)); then
        REPLY=${pal[rule]}
    elif ((y == 20)); then
        REPLY=${pal[plate_light]}
    elif ((y < 38)); then
        mix "${pal[menu_top]}" "${pal[menu_bottom]}" $((y - 21)) 17
    else
        REPLY=${pal[menu_bottom]}
    fi
}

# draw_caption O END: the caption of one state from column O, its button
# cells and the unused columns up to END, in the colours of `pal`.
draw_caption() {
    local o=$1 end=$2 y r=$(($1 + right_end - 1))
    # The background rows: the title strip's gradient, the rule, the menu
    # row's gradient, the whole width of the state's columns.
    for ((y = 0; y < caption_height; y++)); do
        caption_row $y
        rect $o $y $end $y "$REPLY"
    done
    # The title strip raised: light top and left, dark bottom and right.
    rect $((o + 1)) 1 $((r - 2)) 1 "${pal[title_light]}"
    rect $((o + 1)) 1 $((o + 1)) 17 "${pal[title_light]}"
    rect $((o + 1)) 18 $((r - 1)) 18 "${pal[title_dark]}"
    rect $((r - 1)) 1 $((r - 1)) 18 "${pal[title_dark]}"
    # The menu row begins the plate that runs on as the borders: its light
    # edge at the top and left, its dark edge at the right.
    rect $((o + 1)) 20 $((r - 2)) 20 "${pal[plate_light]}"
    rect $((o + 1)) 20 $((o + 1)) $((caption_height - 1)) "${pal[plate_light]}"
    rect $((r - 1)) 20 $((r - 1)) $((caption_height - 1)) "${pal[plate_dark]}"
    y=$((caption_height - 1))
    if [ "${pal[menu_inset]}" = yes ]; then
        # The menu row lies in the client area's well, with the borders' face
        # at its sides and a dark line between it and the client area.
        rect $((o + 2)) 21 $((o + left_border - 2)) $y "${pal[face]}"
        rect $((r - 5)) 21 $((r - 2)) $y "${pal[face]}"
        rect $((o + left_border - 1)) 21 $((r - 7)) 21 "${pal[well_dark]}"
        rect $((o + left_border - 1)) 21 $((o + left_border - 1)) $y "${pal[well_dark]}"
        rect $((o + left_border)) $y $((r - 7)) $y "${pal[well_dark]}"
        rect $((r - 6)) 21 $((r - 6)) $y "${pal[well_light]}"
    else
        # The menu row is the top of the plate; the last row meets the
        # borders: face at the sides, the client area's sunken top edge
        # between them, its light right edge starting.
        rect $((o + 2)) $y $((r - 2)) $y "${pal[face]}"
        rect $((o + left_border - 1)) $y $((r - 7)) $y "${pal[well_dark]}"
        rect $((r - 6)) $y $((r - 6)) $y "${pal[well_light]}"
    fi
    # The outline.
    rect $o 0 $r 0 "${pal[outline]}"
    rect $o 0 $o $y "${pal[outline]}"
    rect $r 0 $r $y "${pal[outline]}"

    local k
    for k in 0 1 2 3; do
        draw_button $((o + right_end + k * button_width)) 0 $k normal
        draw_button $((o + right_end + k * button_width)) $button_height $k pressed
    done
}

# draw_button X Y CELL STATE: one control button in its cell.
draw_button() {
    local x=$1 y=$2 cell=$3 state=$4 kind=button
    ((cell == 0)) && kind=button_close
    local w=$((button_width - 1)) h=$((button_height - 1)) i row
    # The corners are the caption behind the button, so it looks rounded.
    caption_row $button_top
    rect $x $y $x $y "$REPLY"
    rect $((x + w)) $y $((x + w)) $y "$REPLY"
    caption_row $((button_top + h))
    rect $x $((y + h)) $x $((y + h)) "$REPLY"
    rect $((x + w)) $((y + h)) $((x + w)) $((y + h)) "$REPLY"
    rect $((x + 1)) $y $((x + w - 1)) $y "${pal[${kind}_outline]}"
    rect $((x + 1)) $((y + h)) $((x + w - 1)) $((y + h)) "${pal[${kind}_outline]}"
    rect $x $((y + 1)) $x $((y + h - 1)) "${pal[${kind}_outline]}"
    rect $((x + w)) $((y + 1)) $((x + w)) $((y + h - 1)) "${pal[${kind}_outline]}"
    # The face, a gradient from top to bottom.
    local top=${pal[${kind}_top]} bottom=${pal[${kind}_bottom]} shift=0
    if [ "$state" = pressed ]; then
        top=${pal[${kind}_pressed_top]} bottom=${pal[${kind}_pressed_bottom]} shift=1
    fi
    for ((i = 1; i < h; i++)); do
        mix "$top" "$bottom" $((i - 1)) $((h - 2))
        rect $((x + 1)) $((y + i)) $((x + w - 1)) $((y + i)) "$REPLY"
    done
    # Raised when up; pressed in, the top and left edges dark and the
    # glyph one pixel further right and down.
    if [ "$state" = normal ]; then
        rect $((x + 1)) $((y + 1)) $((x + w - 2)) $((y + 1)) "${pal[${kind}_light]}"
        rect $((x + 1)) $((y + 1)) $((x + 1)) $((y + h - 2)) "${pal[${kind}_light]}"
        rect $((x + 1)) $((y + h - 1)) $((x + w - 1)) $((y + h - 1)) "${pal[${kind}_dark]}"
        rect $((x + w - 1)) $((y + 1)) $((x + w - 1)) $((y + h - 1)) "${pal[${kind}_dark]}"
    else
        rect $((x + 1)) $((y + 1)) $((x + w - 1)) $((y + 1)) "${pal[${kind}_dark]}"
        rect $((x + 1)) $((y + 1)) $((x + 1)) $((y + h - 1)) "${pal[${kind}_dark]}"
    fi
    local gx=$((x + 3 + shift)) gy=$((y + 4 + shift)) rows
    read -r -a rows <<<"${glyphs[$cell]}"
    for ((row = 0; row < 6; row++)); do
        for ((i = 0; i < 5; i++)); do
            [ "${rows[$row]:$i:1}" = "#" ] &&
                rect $((gx + i)) $((gy + row)) $((gx + i)) $((gy + row)) "${pal[${kind}_glyph]}"
        done
    done
    return 0
}

# draw_borders Y: the seven tiles of one state in rows Y to Y + 7.
draw_borders() {
    local y=$1 e=$((tile - 1)) k x
    local O=${pal[outline]} L=${pal[plate_light]} F=${pal[face]} S=${pal[plate_dark]}
    local D=${pal[well_dark]} W=${pal[well_light]}
    rect 0 $y $((borders_width - 1)) $((y + e)) "$F"
    # Left border (and the unused tile, the same): outline, light edge,
    # face, the client area's dark left edge.
    for x in 0 $tile; do
        rect $x $y $x $((y + e)) "$O"
        rect $((x + 1)) $y $((x + 1)) $((y + e)) "$L"
        rect $((x + e)) $y $((x + e)) $((y + e)) "$D"
    done
    # Bottom-left corner: the left border turns into the bottom one; the
    # client area's light bottom edge starts under its dark left edge.
    x=$((2 * tile))
    rect $x $y $x $((y + e)) "$O"
    rect $((x + 1)) $y $((x + 1)) $((y + e - 2)) "$L"
    rect $((x + e)) $y $((x + e)) $y "$D"
    rect $((x + e)) $((y + 1)) $((x + e)) $((y + 1)) "$W"
    rect $((x + 1)) $((y + e - 1)) $((x + e)) $((y + e - 1)) "$S"
    rect $x $((y + e)) $((x + e)) $((y + e)) "$O"
    # Bottom border: the client area's light edge, face, dark edge, outline.
    x=$((3 * tile))
    rect $x $((y + 1)) $((x + e)) $((y + 1)) "$W"
    rect $x $((y + e - 1)) $((x + e)) $((y + e - 1)) "$S"
    rect $x $((y + e)) $((x + e)) $((y + e)) "$O"
    # Right border, the same turned upright.
    x=$((4 * tile))
    rect $((x + 1)) $y $((x + 1)) $((y + e)) "$W"
    rect $((x + e - 1)) $y $((x + e - 1)) $((y + e)) "$S"
    rect $((x + e)) $y $((x + e)) $((y + e)) "$O"
    # Bottom-right corners, the second with a grip of three raised dots.
    for k in 5 6; do
        x=$((k * tile))
        rect $((x + 1)) $y $((x + 1)) $((y + 1)) "$W"
        rect $x $((y + 1)) $((x + 1)) $((y + 1)) "$W"
        rect $((x + e - 1)) $y $((x + e - 1)) $((y + e - 1)) "$S"
        rect $x $((y + e - 1)) $((x + e - 1)) $((y + e - 1)) "$S"
        rect $((x + e)) $y $((x + e)) $((y + e)) "$O"
        rect $x $((y + e)) $((x + e)) $((y + e)) "$O"
    done
    x=$((6 * tile))
    local dot
    for dot in "4 2" "2 4" "4 4"; do
        set -- $dot
        rect $((x + $1)) $((y + $2)) $((x + $1)) $((y + $2)) "$L"
        rect $((x + $1 + 1)) $((y + $2 + 1)) $((x + $1 + 1)) $((y + $2 + 1)) "$S"
    done
}

# render WIDTH HEIGHT FILE: draws the collected shapes into FILE. The GIF
# must hold the drawing exactly: no colours merged, no dithering.
render() {
    local exact
    exact=$(mktemp --suffix=.png)
    $convert -size "$1x$2" xc:black +antialias -draw "$mvg" "$exact"
    mvg=""
    if (($($identify -format %k "$exact") > 256)); then
        echo "$3: more than 256 colours" >&2
        exit 1
    fi
    $convert "$exact" +dither "$3"
    if [ "$($convert "$exact" "$3" -metric AE -compare -format %[distortion] info:)" != 0 ]; then
        echo "$3: the GIF differs from the drawing" >&2
        exit 1
    fi
    rm -f "$exact"
}

# The palette the drawing functions use: `pal`, the active colours of the
# skin being made (P) or their quiet inactive versions (Q).
declare -A P=() Q=() pal=()
use() {
    local -n from=$1
    local key
    pal=()
    for key in "${!from[@]}"; do pal[$key]=${from[$key]}; done
}

make_skin() {
    local name=$1 key
    P=()
    "palette_$name"
    Q=()
    for key in "${!P[@]}"; do
        REPLY=${P[$key]}
        [[ $REPLY = \#* ]] && quiet "$REPLY"
        Q[$key]=$REPLY
    done
    mkdir -p "Skins/$name"
    use P
    draw_caption 0 $((inactive_offset - 1))
    use Q
    draw_caption $inactive_offset $((caption_width - 1))
    render $caption_width $caption_height "Skins/$name/captionbar.gif"
    use P
    draw_borders 0
    use Q
    draw_borders $tile
    render $borders_width $((2 * tile)) "Skins/$name/borders.gif"
    echo "made Skins/$name"
}

# ---- Checking --------------------------------------------------------------------

# check_skins DIR: every skin folder in DIR holds both bitmaps, each a GIF of
# at most 256 colours in the program's geometry: the caption wide enough for
# the inactive copy's last button cell and high enough for the pressed
# buttons, the borders seven square tiles with the inactive row below, at
# least as wide as the left border.
check_skins() {
    local dir=$1 folder failed=0 count=0 geometry w h colours
    shopt -s nullglob
    for folder in "$dir"/*/; do
        folder=${folder%/}
        count=$((count + 1))
        geometry=$($identify -format '%m %w %h %k\n' "$folder/captionbar.gif" 2>/dev/null | head -n1) || geometry=""
        read -r format w h colours <<<"$geometry"
        if [ "${format:-}" != GIF ] || ((${w:-0} < caption_width || ${h:-0} < 2 * button_height ||
            ${colours:-999} > 256)); then
            echo "$folder/captionbar.gif: '$geometry' (want GIF, at least ${caption_width} x $((2 * button_height)), at most 256 colours)" >&2
            failed=1
        fi
        geometry=$($identify -format '%m %w %h %k\n' "$folder/borders.gif" 2>/dev/null | head -n1) || geometry=""
        read -r format w h colours <<<"$geometry"
        if [ "${format:-}" != GIF ] || ((${h:-0} % 2 != 0 || ${h:-0} / 2 < left_border ||
            ${w:-0} != 7 * ${h:-0} / 2 || ${colours:-999} > 256)); then
            echo "$folder/borders.gif: '$geometry' (want GIF, seven square tiles of side $left_border or more over two rows, at most 256 colours)" >&2
            failed=1
        fi
    done
    if ((count == 0)); then
        echo "$dir: no skins" >&2
        failed=1
    fi
    ((failed == 0)) && echo "$count skins fit"
    return $failed
}

if [ "${1:-}" = --check ]; then
    check_skins "$check_dir"
    exit
fi
made=0
for skin in "${skins[@]}"; do
    make_skin "$skin"
    made=$((made + 1))
done
# An error in an expansion ends only the loop above, whatever `set -e` says.
((made == ${#skins[@]})) || exit 1
check_skins Skins
