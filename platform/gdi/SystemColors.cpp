// The classic colour scheme and the translation of colour references.
#include "platform/gdi/GdiObjects.h"

namespace plat {

namespace {

constexpr COLORREF kClassicScheme[] = {
    RGB(212, 208, 200),  // scroll bar
    RGB(58, 110, 165),   // desktop
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(212, 208, 200),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3D dark shadow
    RGB(212, 208, 200),  // 3D light
    RGB(0, 0, 0),        // tool tip text
    RGB(255, 255, 225),  // tool tip background
    RGB(181, 181, 181),  // (unused slot)
    RGB(0, 0, 128),      // hot-tracked item
    RGB(166, 202, 240),  // active caption gradient
    RGB(192, 192, 192),  // inactive caption gradient
    RGB(10, 36, 106),    // menu highlight
    RGB(212, 208, 200),  // menu bar
};
constexpr int kSchemeSize = static_cast<int>(sizeof kClassicScheme / sizeof kClassicScheme[0]);

constexpr LONG kInvalidArgument = static_cast<LONG>(0x80070057);

}  // namespace

COLORREF GetSysColor(int index) { return (index >= 0 && index < kSchemeSize) ? kClassicScheme[index] : 0; }

LONG OleTranslateColor(COLORREF color, HPALETTE /*palette*/, COLORREF* rgb) {
    COLORREF result;
    switch (color >> 24) {
        case 0x00: result = color; break;
        case 0x01:  // palette index or palette-relative: no palettes here, the low bits stand
        case 0x02: result = color & 0xFFFFFF; break;
        case 0x80: {
            int index = static_cast<int>(color & 0xFF);
            if (index >= kSchemeSize || (color & 0x00FFFF00)) return kInvalidArgument;
            result = kClassicScheme[index];
            break;
        }
        default: return kInvalidArgument;
    }
    if (rgb) *rgb = result;
    return 0;
}

namespace detail {

COLORREF Resolve(COLORREF color) {
    COLORREF rgb = 0;
    return OleTranslateColor(color, nullptr, &rgb) == 0 ? rgb : (color & 0xFFFFFF);
}

}  // namespace detail
}  // namespace plat
