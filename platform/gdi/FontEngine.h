// The text engine's fonts: a LoadedFont is what a font object becomes once
// it is first used, a face at one pixel size and style with its metrics and
// a cache of rendered glyphs. Fonts of the same file, size and style share
// one cache, so creating the same LOGFONT on every paint costs a map lookup.
//
// Like the rest of the window services, the engine is used from the thread
// that runs the message loop; caches are not locked while drawing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/Gdi.h"

namespace plat::detail {

struct Glyph {
    int16_t left = 0;    // pen position to the bitmap's first column
    int16_t top = 0;     // baseline up to the bitmap's first row
    uint16_t width = 0;  // bitmap size; 0 for blanks
    uint16_t height = 0;
    int32_t advance = 0;  // whole pixels
    uint32_t offset = 0;  // first coverage byte in the cache's store
};

class GlyphCache;

class LoadedFont {
  public:
    LoadedFont(std::shared_ptr<GlyphCache> cache, const LOGFONT& logFont);
    ~LoadedFont();

    const TEXTMETRIC& Metrics() const { return metrics_; }
    int Ascent() const { return metrics_.tmAscent; }
    int LineHeight() const { return metrics_.tmHeight; }
    const FontFile& File() const;
    int PixelSize() const;

    // The glyph of a code point, rendered on first use. The reference and
    // the coverage pointer stay valid until the next glyph is looked up.
    const Glyph& GlyphOf(char32_t c);
    const uint8_t* Coverage(const Glyph& g) const;
    int Advance(char32_t c) { return GlyphOf(c).advance; }

    // Decorations, in pixels from the top of the character cell.
    bool Underline() const { return underline_; }
    bool StrikeOut() const { return strikeOut_; }
    int UnderlineRow() const { return underlineRow_; }
    int UnderlineThickness() const { return underlineThickness_; }
    int StrikeOutRow() const { return strikeOutRow_; }
    int StrikeOutThickness() const { return strikeOutThickness_; }

  private:
    std::shared_ptr<GlyphCache> cache_;
    TEXTMETRIC metrics_;
    bool underline_ = false;
    bool strikeOut_ = false;
    int underlineRow_ = 0;
    int underlineThickness_ = 1;
    int strikeOutRow_ = 0;
    int strikeOutThickness_ = 1;
};

// A font from a file already chosen (LoadFont chooses it from the face
// name). A file that cannot be read gives a blank face of the asked size:
// text keeps measuring, nothing is drawn.
std::shared_ptr<LoadedFont> LoadFontFrom(const FontFile& file, const LOGFONT& logFont);

// The pixel size (em height) a LOGFONT height asks for: negative heights
// are the character height, positive ones the cell height, 0 the default.
inline constexpr int kDefaultPixelSize = 11;
inline constexpr int kMaxPixelSize = 512;

}  // namespace plat::detail
