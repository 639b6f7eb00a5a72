// Laying out and drawing text in a loaded font, in target pixels. The
// device-context functions (Text.cpp) translate coordinates and pick the
// font; everything about lines, alignment, mnemonics and ellipses is here.
#pragma once

#include <string_view>

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Surface.h"

namespace plat::detail {

struct TextPaint {
    Surface surface;
    RECT clip;  // inside the surface
    COLORREF color = 0;
    bool opaque = false;  // fill each line's cell with `background` first
    COLORREF background = 0xFFFFFF;
};

// The advance width of text drawn as it is (no mnemonics).
int MeasureText(LoadedFont& font, std::string_view text);

// Draws one line as it is, the top-left of its cell at (x, y).
void DrawTextLine(LoadedFont& font, const TextPaint& paint, int x, int y, std::string_view text);

// DrawText in target pixels. With `paint` null (or DT_CALCRECT in the
// format) nothing is drawn. With DT_CALCRECT the rectangle is set to the
// text's extent. Returns the height of the text; with DT_SINGLELINE and
// DT_VCENTER or DT_BOTTOM, the distance from the rectangle's top to the
// bottom of the text.
int FormatText(LoadedFont& font, const TextPaint* paint, std::string_view text, RECT& rect,
               UINT format);

}  // namespace plat::detail
