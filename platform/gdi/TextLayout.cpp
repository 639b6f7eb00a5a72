// Line splitting, word wrapping, mnemonics, ellipses, alignment, and the
// glyph blending that puts the result into a surface.
#include "platform/gdi/TextLayout.h"

#include <algorithm>
#include <vector>

#include "platform/shell/Utf8.h"

namespace plat::detail {
namespace {

constexpr std::string_view kEllipsis = "...";
constexpr size_t kNoCut = std::string_view::npos;

// Walks the characters of a line. With mnemonics on, "&x" is x underlined,
// "&&" is one '&', and a lone '&' at the end shows nothing.
class Chars {
  public:
    Chars(std::string_view text, bool mnemonics) : text_(text), mnemonics_(mnemonics) {}

    // The byte where the next character (with its '&') begins.
    size_t Position() const { return i_; }

    bool Next(char32_t& c, bool& underline) {
        underline = false;
        if (i_ >= text_.size()) return false;
        if (mnemonics_ && text_[i_] == '&') {
            if (++i_ >= text_.size()) return false;
            underline = text_[i_] != '&';
        }
        c = utf8::DecodeNext(text_, i_);
        return true;
    }

  private:
    std::string_view text_;
    size_t i_ = 0;
    bool mnemonics_;
};

int Measure(LoadedFont& font, std::string_view text, bool mnemonics) {
    Chars chars(text, mnemonics);
    char32_t c;
    bool underline;
    int width = 0;
    while (chars.Next(c, underline)) width += font.Advance(c);
    return width;
}

int FloorHalf(int v) {
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

void Fill(const TextPaint& p, int left, int top, int right, int bottom, COLORREF color) {
    left = std::max<int>(left, p.clip.left);
    top = std::max<int>(top, p.clip.top);
    right = std::min<int>(right, p.clip.right);
    bottom = std::min<int>(bottom, p.clip.bottom);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) p.surface.Set(x, y, color);
}

void Blit(const TextPaint& p, const Glyph& g, const uint8_t* coverage, int penX, int baseline) {
    const int x0 = penX + g.left, y0 = baseline - g.top;
    const int left = std::max<int>(x0, p.clip.left),
              right = std::min<int>(x0 + g.width, p.clip.right);
    const int top = std::max<int>(y0, p.clip.top),
              bottom = std::min<int>(y0 + g.height, p.clip.bottom);
    for (int y = top; y < bottom; ++y) {
        const uint8_t* src = coverage + static_cast<size_t>(y - y0) * g.width + (left - x0);
        // One row seen as a surface of its own: the row is found once, not
        // per pixel, and the pixels still go through the surface's blending.
        const Surface row{p.surface.Row(y), p.surface.width,         1,
                          p.surface.stride, p.surface.bytesPerPixel, false};
        // Blending every pixel, blank ones included, is exact at coverage 0
        // and 255 and avoids a branch the coverage values make unpredictable.
        for (int x = left; x < right; ++x, ++src) row.Blend(x, 0, p.color, *src);
    }
}

// Draws characters from the pen at (x, top of cell y); returns the new pen x.
int DrawChars(LoadedFont& font, const TextPaint& p, int x, int y, std::string_view text,
              bool mnemonics) {
    const int baseline = y + font.Ascent();
    Chars chars(text, mnemonics);
    char32_t c;
    bool underline;
    while (chars.Next(c, underline)) {
        const Glyph& g = font.GlyphOf(c);
        const int advance = g.advance;
        if (g.width != 0 && x + g.left < p.clip.right && x + g.left + g.width > p.clip.left)
            Blit(p, g, font.Coverage(g), x, baseline);
        if (underline) {
            const int row = y + font.UnderlineRow();
            Fill(p, x, row, x + advance, row + font.UnderlineThickness(), p.color);
        }
        x += advance;
    }
    return x;
}

struct Line {
    std::string_view text;
    size_t cut = kNoCut;  // draw only text[0, cut) and then the ellipsis
    int width = 0;
};

// The whole line drawn: background, glyphs, ellipsis, the font's own lines.
void PaintLine(LoadedFont& font, const TextPaint& p, int x, int y, const Line& line,
               bool mnemonics) {
    if (p.opaque) Fill(p, x, y, x + line.width, y + font.LineHeight(), p.background);
    int pen = DrawChars(font, p, x, y,
                        line.cut == kNoCut ? line.text : line.text.substr(0, line.cut), mnemonics);
    if (line.cut != kNoCut) DrawChars(font, p, pen, y, kEllipsis, false);
    if (font.Underline()) {
        const int row = y + font.UnderlineRow();
        Fill(p, x, row, x + line.width, row + font.UnderlineThickness(), p.color);
    }
    if (font.StrikeOut()) {
        const int row = y + font.StrikeOutRow();
        Fill(p, x, row, x + line.width, row + font.StrikeOutThickness(), p.color);
    }
}

// Shortens a line that is wider than `available` to the longest start that
// fits with "..." after it, without blanks before the dots.
void Ellipsize(LoadedFont& font, Line& line, int available, bool mnemonics) {
    if (line.width <= available) return;
    const int dots = Measure(font, kEllipsis, false);
    Chars chars(line.text, mnemonics);
    char32_t c;
    bool underline;
    int width = 0;
    size_t cut = 0;
    for (size_t start = chars.Position(); chars.Next(c, underline); start = chars.Position()) {
        const int next = width + font.Advance(c);
        if (next + dots > available) {
            cut = start;
            break;
        }
        width = next;
        cut = chars.Position();
    }
    while (cut > 0 && line.text[cut - 1] == ' ') --cut;
    line.cut = cut;
    line.width = Measure(font, line.text.substr(0, cut), mnemonics) + dots;
}

// Splits one paragraph into lines no wider than `available`, breaking after
// blanks; a word longer than a line keeps a line of its own.
template <class Emit>
void WrapParagraph(LoadedFont& font, std::string_view text, int available, bool mnemonics,
                   Emit&& emit) {
    while (true) {
        Chars chars(text, mnemonics);
        char32_t c;
        bool underline;
        int width = 0;
        size_t lastBreak = kNoCut;  // the end of the longest fitting start that ends a word
        bool overflow = false;
        for (size_t start = 0; chars.Next(c, underline); start = chars.Position()) {
            if (c == U' ' && start > 0 && text[start - 1] != ' ') lastBreak = start;
            width += font.Advance(c);
            if (width > available && c != U' ') {
                overflow = true;
                if (lastBreak == kNoCut) {
                    // A long first word: the line runs to its end.
                    while (chars.Next(c, underline) && c != U' ') {
                    }
                    lastBreak = c == U' ' ? chars.Position() - 1 : text.size();
                    if (lastBreak >= text.size()) overflow = false;
                }
                break;
            }
        }
        if (!overflow) {
            emit(text);
            return;
        }
        emit(text.substr(0, lastBreak));
        size_t next = lastBreak;
        while (next < text.size() && text[next] == ' ') ++next;
        if (next >= text.size()) return;
        text.remove_prefix(next);
    }
}

std::vector<Line>& LineBuffer() {
    static thread_local std::vector<Line> lines;
    return lines;
}

}  // namespace

int MeasureText(LoadedFont& font, std::string_view text) {
    return Measure(font, text, false);
}

void DrawTextLine(LoadedFont& font, const TextPaint& paint, int x, int y, std::string_view text) {
    Line line{text, kNoCut, Measure(font, text, false)};
    PaintLine(font, paint, x, y, line, false);
}

int FormatText(LoadedFont& font, const TextPaint* paint, std::string_view text, RECT& rect,
               UINT format) {
    const bool mnemonics = !(format & DT_NOPREFIX);
    const bool single = format & DT_SINGLELINE;
    const bool measuring = (format & DT_CALCRECT) || !paint;
    const int available = rect.right - rect.left;
    const int lineHeight = font.LineHeight();

    // 1. Lines: one for single-line text, else one per paragraph split at
    //    "\r\n", "\n" or "\r", each wrapped when asked to.
    std::vector<Line>& lines = LineBuffer();
    lines.clear();
    auto addLine = [&](std::string_view s) {
        lines.push_back(Line{s, kNoCut, Measure(font, s, mnemonics)});
    };
    if (single) {
        addLine(text);
    } else {
        size_t start = 0;
        while (true) {
            size_t end = text.find_first_of("\r\n", start);
            std::string_view paragraph = text.substr(start, end == kNoCut ? kNoCut : end - start);
            if (format & DT_WORDBREAK)
                WrapParagraph(font, paragraph, available, mnemonics, addLine);
            else
                addLine(paragraph);
            if (end == kNoCut) break;
            start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
    }

    // 2. Ellipses shorten lines that are too wide, only when drawing.
    if (!measuring && (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)))
        for (Line& line : lines) Ellipsize(font, line, available, mnemonics);

    const int height = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, line.width);
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }

    // 3. Vertical place: the bottom and centre flags move single lines only.
    int y = rect.top;
    if (single && (format & DT_BOTTOM))
        y = rect.bottom - lineHeight;
    else if (single && (format & DT_VCENTER))
        y = rect.top + FloorHalf(rect.bottom - rect.top - lineHeight);
    const int result =
        single && (format & (DT_BOTTOM | DT_VCENTER)) ? y - rect.top + lineHeight : height;
    if (measuring) return result;

    // 4. Draw each line in its place, clipped to the rectangle unless told not to.
    TextPaint p = *paint;
    if (!(format & DT_NOCLIP)) {
        p.clip.left = std::max(p.clip.left, rect.left);
        p.clip.top = std::max(p.clip.top, rect.top);
        p.clip.right = std::min(p.clip.right, rect.right);
        p.clip.bottom = std::min(p.clip.bottom, rect.bottom);
        if (p.clip.left >= p.clip.right || p.clip.top >= p.clip.bottom) return result;
    }
    for (const Line& line : lines) {
        int x = rect.left;
        if (format & DT_RIGHT)
            x = rect.right - line.width;
        else if (format & DT_CENTER)
            x = rect.left + FloorHalf(available - line.width);
        if (y < p.clip.bottom && y + lineHeight > p.clip.top)
            PaintLine(font, p, x, y, line, mnemonics);
        y += lineHeight;
    }
    return result;
}

}  // namespace plat::detail
