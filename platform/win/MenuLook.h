// How menus look in the classic style, shared by the drop-downs and the
// default frame's menu bar: the menu font and the symbol glyphs, the sizes
// of items at 96 dpi, captions split into text and shortcut, access keys,
// and item text drawn plain, highlighted or etched.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/Gdi.h"

namespace plat::detail::MenuLook {

inline constexpr int kPopupBorder = 3;   // a raised edge and one pixel of menu colour
inline constexpr int kMarkColumn = 18;   // check and radio marks, left of the text
inline constexpr int kArrowColumn = 17;  // the sub-menu arrow, right of the shortcut
inline constexpr int kShortcutGap = 16;  // at least this between a text and its shortcut
inline constexpr int kMinItemHeight = 17;
inline constexpr int kSeparatorHeight = 9;  // an etched line across the middle
inline constexpr int kTitlePadding = 6;     // a menu bar title, each side of its text

// "Tahoma" 8 pt: the menu font.
HFONT Font();
// "Marlett" cells: a check mark or radio bullet ("b", "h") beside an item,
// and the smaller sub-menu arrow ("4").
HFONT MarkFont();
HFONT ArrowFont();

// Height of a text item: the font's line with two pixels above and below.
int ItemHeight();

struct Caption {
    std::string text;
    std::string shortcut;  // what followed the first tab
};
Caption SplitCaption(const std::string& caption);

// The access key of a text: the character after its first '&' that is not
// part of "&&", case-folded; 0 when it has none.
char32_t AccessKey(std::string_view text);
// Case folding for comparing typed characters with access keys.
char32_t FoldCase(char32_t c);

// Width and height of one line in the menu font, '&' marking mnemonics.
SIZE MeasureText(HDC dc, const std::string& text, UINT format);

enum class Ink { Normal, Highlighted, Grayed, GrayedHighlighted };
Ink InkFor(bool highlighted, bool grayed);
// Draws one line with `font` in the colour of `ink`; grayed text on the menu
// colour is etched (a light copy one pixel down and right under the grey).
void DrawLabel(HDC dc, HFONT font, const std::string& text, RECT r, UINT format, Ink ink);

}  // namespace plat::detail::MenuLook
