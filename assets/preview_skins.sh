#!/usr/bin/env bash
# Draws the skins the way the program's frame painter cuts them, to look at
# one before it is checked in:
#   /tmp/skin-preview-<name>.png  the window 232 wide and 300 high, active
#       (its File menu open) beside inactive: caption, title, menu title,
#       buttons and borders, around a stand-in for the window's contents
#   /tmp/skin-<name>-captionbar-4x.png, /tmp/skin-<name>-borders-4x.png
#       both bitmaps enlarged four times, pixel for pixel
# Usage: preview_skins.sh [NAME...]   (default: every folder in Skins/)
set -euo pipefail
cd "$(dirname "$0")"
convert=/usr/bin/convert
identify=/usr/bin/identify
regular=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
bold=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf

# The program's skin geometry and the window.
left_end=14 right_start=107 right_end=180 inactive_offset=250
button_width=11 button_height=14 button_x=-10 button_top=3
W=232 H=300
title_colour="#810000" menu_colour="#88b2ff" menu_hot="#ffffff" menu_back="#213b7a"
# The edges the menu bar draws around a pressed title, from the menu colour.
edge_light="#4065c2" edge_dark="#0d1528"
font_px=11 ascent=10 # Tahoma 8 pt at 96 dpi, as the program measures it

text_width() { $convert -font "$1" -pointsize $font_px label:"$2" -format %w info:; }

# The title as the painter writes it: cut with "..." to fit its rectangle.
fitted_title() {
    local text="Zelto Indonesian Calendar" room=$1 font=$2
    if (($(text_width "$font" "$text") <= room)); then
        echo "$text"
        return
    fi
    while (($(text_width "$font" "$text...") > room)); do text=${text%?}; done
    echo "$text..."
}

# frame NAME ACTIVE OUT: one window, active (1) or not (0), into OUT.
frame() {
    local name=$1 active=$2 out=$3
    local cap=Skins/$name/captionbar.gif borders=Skins/$name/borders.gif
    local ch s o=0 y0=0
    ch=$($identify -format %h "$cap")
    s=$(($($identify -format %h "$borders") / 2))
    ((active)) || { o=$inactive_offset; y0=$s; }
    local pw=$((right_end - right_start + 1)) mw=$((right_start - left_end))
    local r=$((W - pw + 1)) x w
    local args=(-size ${W}x${H} xc:none
        "(" "$borders" -crop ${s}x${s}+0+$y0 +repage -write mpr:t0 +delete ")"
        "(" "$borders" -crop ${s}x${s}+$((2 * s))+$y0 +repage -write mpr:t2 +delete ")"
        "(" "$borders" -crop ${s}x${s}+$((3 * s))+$y0 +repage -write mpr:t3 +delete ")"
        "(" "$borders" -crop ${s}x${s}+$((4 * s))+$y0 +repage -write mpr:t4 +delete ")"
        "(" "$borders" -crop ${s}x${s}+$((5 * s))+$y0 +repage -write mpr:t5 +delete ")"
        "(" mpr:t0 mpr:t4 +append -write mpr:pair +delete ")")
    # Caption: left end, the middle repeated, right end, buttons (close and
    # minimise: the main window has no maximise button).
    args+=("(" "$cap" -crop ${left_end}x${ch}+$o+0 +repage ")" -geometry +0+0 -composite)
    for ((x = left_end; x < r; x += w)); do
        w=$((x + mw > r ? r - x : mw))
        args+=("(" "$cap" -crop ${w}x${ch}+$((o + left_end + 1))+0 +repage ")" -geometry +$x+0 -composite)
    done
    args+=("(" "$cap" -crop ${pw}x${ch}+$((o + right_start))+0 +repage ")" -geometry +$r+0 -composite)
    x=$((W + button_x))
    for cell in 0 3; do
        x=$((x - button_width - 1))
        args+=("(" "$cap" -crop ${button_width}x${button_height}+$((o + right_end + cell * button_width))+0
            +repage ")" -geometry +$x+$button_top -composite)
    done
    # Title and menu title.
    local font=$regular
    ((active)) && font=$bold
    args+=(-font "$font" -pointsize $font_px -fill "$title_colour"
        -annotate +$((left_end + 2))+$((3 + ascent)) "$(fitted_title $((r - left_end - 2)) "$font")")
    local menu_x=$((left_end - 5 + 8)) menu_y=24 file_w
    file_w=$(text_width "$regular" File)
    if ((active)); then
        # Pressed, its drop-down open below it.
        args+=(-fill none -stroke "$edge_dark" -draw "polyline $((menu_x + file_w + 8)),$((menu_y - 2)) $((menu_x - 2)),$((menu_y - 2)) $((menu_x - 2)),$((menu_y + 14))"
            -stroke "$edge_light" -draw "polyline $((menu_x - 2)),$((menu_y + 14)) $((menu_x + file_w + 8)),$((menu_y + 14)) $((menu_x + file_w + 8)),$((menu_y - 2))"
            -stroke none)
        ((menu_x++, menu_y++))
    fi
    args+=(-font "$regular" -fill "$( ((active)) && echo "$menu_hot" || echo "$menu_colour")"
        -annotate +$menu_x+$((menu_y + ascent)) File
        -fill "$( ((active)) && echo "$menu_hot" || echo "$menu_colour")"
        -draw "rectangle $menu_x,$((menu_y + ascent + 1)) $((menu_x + 5)),$((menu_y + ascent + 1))")
    # Borders: left, right (the last columns of tile 0 and tile 4 side by
    # side), bottom with its corners.
    args+=("(" -size ${s}x$((H - ch)) tile:mpr:t0 -crop 8x$((H - ch))+0+0 +repage ")" -geometry +0+$ch -composite
        "(" -size $((2 * s))x$((H - ch)) tile:mpr:pair -crop 9x$((H - ch))+$((2 * s - 9))+0 +repage ")"
        -geometry +$((W - 9))+$ch -composite
        "(" -size $((W + 1))x$s tile:mpr:t3 mpr:t2 -geometry +0+0 -composite mpr:t5 -geometry +$((W - s))+0 -composite ")"
        -geometry +0+$((H - s)) -composite)
    # The contents: the calendar's navy title, its white grid, the grey form.
    local cl=8 ct=$ch cr=$((W - 8)) cb=$((H - s))
    args+=(-fill "#d4d0c8" -draw "rectangle $cl,$ct $cr,$cb"
        -fill "#000080" -draw "rectangle $cl,$ct $cr,$((ct + 21))"
        -fill white -font "$bold" -annotate +$((cl + 60))+$((ct + 15)) "December  2009"
        -fill white -draw "rectangle $cl,$((ct + 22)) $cr,$((ct + 130))"
        -fill "#c0c0c0" -draw "rectangle $cl,$((ct + 130)) $cr,$((ct + 130))"
        -fill "#000080" -font "$regular" -annotate +$((cl + 6))+$((ct + 150)) "25 December: Christmas")
    if ((active)); then
        # The open drop-down: navy items, the one under the pointer white in
        # a raised frame.
        local dx=$((left_end - 5 + 8 - 2)) dy=$((ch - 1))
        args+=(-fill "#808080" -draw "rectangle $dx,$dy $((dx + 104)),$((dy + 70))"
            -fill "$menu_back" -draw "rectangle $((dx + 1)),$((dy + 1)) $((dx + 103)),$((dy + 69))"
            -fill none -stroke "$edge_light" -draw "polyline $((dx + 3)),$((dy + 20)) $((dx + 3)),$((dy + 3)) $((dx + 101)),$((dy + 3))"
            -stroke "$edge_dark" -draw "polyline $((dx + 3)),$((dy + 20)) $((dx + 101)),$((dy + 20)) $((dx + 101)),$((dy + 3))"
            -stroke none -fill "$menu_hot" -annotate +$((dx + 24))+$((dy + 16)) "Skin"
            -annotate +$((dx + 94))+$((dy + 16)) ">"
            -fill "$menu_colour" -annotate +$((dx + 24))+$((dy + 37)) "Update..."
            -fill "$edge_dark" -draw "rectangle $((dx + 9)),$((dy + 46)) $((dx + 95)),$((dy + 46))"
            -fill "$edge_light" -draw "rectangle $((dx + 9)),$((dy + 47)) $((dx + 95)),$((dy + 47))"
            -fill "$menu_colour" -annotate +$((dx + 24))+$((dy + 63)) "Exit")
    fi
    $convert "${args[@]}" "$out"
}

names=("$@")
if ((${#names[@]} == 0)); then
    for folder in Skins/*/; do names+=("$(basename "$folder")"); done
fi
for name in "${names[@]}"; do
    frame "$name" 1 /tmp/skin-preview-active.png
    frame "$name" 0 /tmp/skin-preview-inactive.png
    $convert -size $((2 * W + 48))x$((H + 32)) xc:"#5f7f9f" \
        /tmp/skin-preview-active.png -geometry +16+16 -composite \
        /tmp/skin-preview-inactive.png -geometry +$((W + 32))+16 -composite "/tmp/skin-preview-$name.png"
    rm -f /tmp/skin-preview-active.png /tmp/skin-preview-inactive.png
    for bitmap in captionbar borders; do
        $convert "Skins/$name/$bitmap.gif" -sample 400% "/tmp/skin-$name-$bitmap-4x.png"
    done
    echo "/tmp/skin-preview-$name.png"
done
