/*
 * Builds the classic menu look from GDI fonts and system colours. The fonts and the item height
 * are made on first call and kept in static locals. Captions split at their first tab into text
 * and shortcut, and access keys are found by scanning for '&' and then case-folded with FoldCase
 * so they compare with typed characters. InkFor turns the highlight and gray flags into an Ink,
 * which DrawLabel uses to pick the text colour and whether to etch.
 */
#include "platform/win/MenuLook.h"

#include <algorithm>

#include "platform/gdi/ScopedDCState.h"
#include "platform/shell/Utf8.h"

namespace plat::detail::MenuLook {

namespace {

HFONT MakeFont(const char* face, LONG height) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfFaceName = face;
    return CreateFontIndirect(&lf);
}

COLORREF InkColor(Ink ink) {
    switch (ink) {
        case Ink::Normal:
            return GetSysColor(COLOR_MENUTEXT);
        case Ink::Highlighted:
            return GetSysColor(COLOR_HIGHLIGHTTEXT);
        case Ink::Grayed:
        case Ink::GrayedHighlighted:
            return GetSysColor(COLOR_GRAYTEXT);
    }
    return GetSysColor(COLOR_MENUTEXT);
}

}  // namespace

HFONT Font() {
    // A negative height asks for a character height of 11 pixels rather than a cell height.
    static const HFONT font = MakeFont("Tahoma", -11);
    return font;
}

// The mark cell is the system's check-mark size; the arrow is drawn a size
// smaller, as the classic sub-menu arrow is slighter than a scroll arrow.
HFONT MarkFont() {
    static const HFONT font = MakeFont("Marlett", -13);
    return font;
}

HFONT ArrowFont() {
    static const HFONT font = MakeFont("Marlett", -10);
    return font;
}

int ItemHeight() {
    // Measured once with a memory DC; a font with tmHeight 13 gives 17, and anything smaller is
    // raised to kMinItemHeight.
    static const int height = [] {
        HDC dc = CreateCompatibleDC(nullptr);
        TEXTMETRIC tm;
        {
            ScopedDCState saved(dc);
            SelectObject(dc, Font());
            GetTextMetrics(dc, &tm);
        }
        DeleteDC(dc);
        return std::max<int>(kMinItemHeight, tm.tmHeight + 4);
    }();
    return height;
}

Caption SplitCaption(const std::string& caption) {
    size_t tab = caption.find('\t');
    // With no tab the whole caption is text; "Open\tCtrl+O" gives "Open" and "Ctrl+O".
    if (tab == std::string::npos) return {caption, {}};
    return {caption.substr(0, tab), caption.substr(tab + 1)};
}

char32_t FoldCase(char32_t c) {
    // For example 'q' (0x71) becomes 'Q' (0x51).
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    // The accented Latin-1 letters fold the same way (U+00F7 is the
    // division sign, not a letter).
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    return c;
}

char32_t AccessKey(std::string_view text) {
    // Other characters are decoded whole, so a multibyte sequence is never split. "&&" stands for
    // a literal ampersand and is skipped, so "Save &As" gives 'A'.
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '&') {
            utf8::DecodeNext(text, i);
            continue;
        }
        if (++i >= text.size()) return 0;  // a lone '&' at the end marks nothing
        if (text[i] == '&') {
            ++i;
            continue;
        }
        return FoldCase(utf8::DecodeNext(text, i));
    }
    return 0;
}

SIZE MeasureText(HDC dc, const std::string& text, UINT format) {
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT only measures, growing r from zero to the text's extent.
    DrawText(dc, text, -1, &r, format | DT_SINGLELINE | DT_CALCRECT);
    return {r.Width(), r.Height()};
}

Ink InkFor(bool highlighted, bool grayed) {
    if (grayed) return highlighted ? Ink::GrayedHighlighted : Ink::Grayed;
    return highlighted ? Ink::Highlighted : Ink::Normal;
}

void DrawLabel(HDC dc, HFONT font, const std::string& text, RECT r, UINT format, Ink ink) {
    ScopedDCState saved(dc);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    format |= DT_SINGLELINE;
    // Only plain Grayed text is etched; GrayedHighlighted is drawn grey alone.
    if (ink == Ink::Grayed) {
        RECT etch = r;
        OffsetRect(&etch, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawText(dc, text, -1, &etch, format);
    }
    SetTextColor(dc, InkColor(ink));
    DrawText(dc, text, -1, &r, format);
}

}  // namespace plat::detail::MenuLook
