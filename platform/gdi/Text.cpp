// Fonts and text on device contexts: CreateFontIndirect, TextOut,
// GetTextExtentPoint32, GetTextMetrics and DrawText.
#include <memory>

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/TextLayout.h"

namespace plat {
namespace {

using detail::LoadedFont;

// The default font: "MS Sans Serif" 8 pt at 96 dpi.
LOGFONT DefaultLogFont() {
    LOGFONT lf;
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    lf.lfFaceName = "MS Sans Serif";
    return lf;
}

// The font a DC draws with: its selected font, else the stock GUI font.
LoadedFont& FontOf(const detail::DeviceContext& dc) {
    detail::FontObject* font = detail::FindFont(dc.state.font);
    if (!font) font = detail::FindFont(HFONT(GetStockObject(DEFAULT_GUI_FONT).value));
    if (!font) {
        static const std::shared_ptr<LoadedFont> fallback = detail::LoadFont(DefaultLogFont());
        return *fallback;
    }
    if (!font->loaded) font->loaded = detail::LoadFont(font->logFont);
    return *font->loaded;
}

detail::TextPaint PaintOf(const detail::DeviceContext& dc, const detail::Target& target) {
    detail::TextPaint p;
    p.surface = target.surface;
    p.clip = target.clip;
    p.color = detail::Resolve(dc.state.textColor);
    p.opaque = dc.state.bkMode == OPAQUE;
    p.background = detail::Resolve(dc.state.bkColor);
    return p;
}

}  // namespace

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font) return nullptr;
    auto object = std::make_unique<detail::GdiObject>();
    object->kind = detail::GdiObject::Kind::Font;
    object->font.logFont = *font;
    return HFONT(detail::AddObject(std::move(object)).value);
}

BOOL TextOut(HDC dc, int x, int y, const std::string& text) {
    detail::DeviceContext* state = detail::FindDC(dc);
    if (!state) return FALSE;
    LoadedFont& font = FontOf(*state);
    if (detail::Target target = detail::TargetOf(dc))
        detail::DrawTextLine(font, PaintOf(*state, target), x + target.origin.x,
                             y + target.origin.y, text);
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, const std::string& text, SIZE* size) {
    detail::DeviceContext* state = detail::FindDC(dc);
    if (!state || !size) return FALSE;
    LoadedFont& font = FontOf(*state);
    size->cx = detail::MeasureText(font, text);
    size->cy = font.LineHeight();
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
    detail::DeviceContext* state = detail::FindDC(dc);
    if (!state || !metrics) return FALSE;
    *metrics = FontOf(*state).Metrics();
    return TRUE;
}

int DrawText(HDC dc, const std::string& text, int count, RECT* rect, UINT format) {
    detail::DeviceContext* state = detail::FindDC(dc);
    if (!state || !rect) return 0;
    LoadedFont& font = FontOf(*state);
    std::string_view view(text);
    if (count >= 0 && static_cast<size_t>(count) < view.size())
        view = view.substr(0, static_cast<size_t>(count));

    if (format & DT_CALCRECT) return detail::FormatText(font, nullptr, view, *rect, format);

    detail::Target target = detail::TargetOf(dc);
    RECT r = *rect;
    r.left += target.origin.x;
    r.right += target.origin.x;
    r.top += target.origin.y;
    r.bottom += target.origin.y;
    if (!target) return detail::FormatText(font, nullptr, view, r, format);
    const detail::TextPaint paint = PaintOf(*state, target);
    return detail::FormatText(font, &paint, view, r, format);
}

}  // namespace plat
