// FreeType faces, their metrics at 96 dpi and the glyph caches.
#include "platform/gdi/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/MarlettGlyphs.h"

namespace plat::detail {
namespace {

struct Library {
    FT_Library handle = nullptr;
    Library() {
        if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
    }
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

std::shared_ptr<Library> TheLibrary() {
    static const auto library = std::make_shared<Library>();
    return library;
}

// Font units scaled to pixels, rounded to nearest or up.
int Scale(long units, int ppem, int upem) {
    return static_cast<int>(std::lround(static_cast<double>(units) * ppem / upem));
}
int ScaleUp(long units, int ppem, int upem) {
    return static_cast<int>(std::ceil(static_cast<double>(units) * ppem / upem - 1e-6));
}

// Faces read their files with pread() rather than through FreeType's own
// mapping of the whole file. FreeType then copies the few tables and glyph
// records it needs into small allocations of its own, where with a mapping
// every page it touched, and the pages the kernel faults in around them,
// stayed resident: about half a megabyte for the two files the program uses.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
    // A count of 0 is a seek; FreeType takes a nonzero answer as an error.
    if (count == 0) return offset > stream->size ? 1 : 0;
    const int fd = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    while (done < count) {
        const ssize_t n =
            ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (n > 0)
            done += static_cast<unsigned long>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;  // the end of the file or an error: FreeType sees the short read
    }
    return done;
}

// Called by FreeType when the face is done with, or when opening it fails;
// our own cleanup calls it too, so closing twice must be harmless.
void CloseFontFile(FT_Stream stream) {
    if (stream->descriptor.value >= 0) ::close(static_cast<int>(stream->descriptor.value));
    stream->descriptor.value = -1;
}

// One open font file, shared by every size and style drawn from it, so that
// FreeType's copies of its tables exist once per file, not once per size.
class FontFace {
  public:
    // The face of a file, opened on first use; null when the file cannot be
    // read as a scalable face with a Unicode map.
    static std::shared_ptr<FontFace> Open(const std::string& path, int index) {
        static std::mutex mutex;
        static std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>> faces;
        std::lock_guard lock(mutex);
        std::weak_ptr<FontFace>& slot = faces[{path, index}];
        if (auto face = slot.lock()) return face;
        auto face = std::make_shared<FontFace>();
        if (!face->Read(path, index)) return nullptr;
        slot = face;
        return face;
    }

    FontFace() { stream_.descriptor.value = -1; }  // no file yet
    ~FontFace() {
        if (face_) FT_Done_Face(face_);
        CloseFontFile(&stream_);
    }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_Face Handle() const { return face_; }

  private:
    // The file stays open, read on demand, while the face lives.
    bool Read(const std::string& path, int index) {
        if (!library_->handle) return false;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
            ::close(fd);
            return false;
        }
        stream_.size = static_cast<unsigned long>(st.st_size);
        stream_.descriptor.value = fd;
        stream_.read = ReadFontFile;
        stream_.close = CloseFontFile;
        FT_Open_Args args{};
        args.flags = FT_OPEN_STREAM;
        args.stream = &stream_;
        // On failure FreeType has closed the stream already.
        if (FT_Open_Face(library_->handle, &args, index, &face_) != 0) {
            face_ = nullptr;
            return false;
        }
        return FT_IS_SCALABLE(face_) && FT_Select_Charmap(face_, FT_ENCODING_UNICODE) == 0;
    }

    std::shared_ptr<Library> library_ = TheLibrary();
    FT_StreamRec stream_{};
    FT_Face face_ = nullptr;
};

}  // namespace

// One face at one pixel size and style, and every glyph rendered from it.
class GlyphCache {
  public:
    struct FaceMetrics {
        int ascent = 0;
        int descent = 0;
        int externalLeading = 0;
        int aveCharWidth = 0;
        int maxCharWidth = 0;
        int underlineBelow = 1;  // rows between the baseline and the underline
        int underlineThickness = 1;
        int strikeAbove = 0;  // rows from the baseline up to the strike-out
        int strikeThickness = 1;
    };

    GlyphCache(FontFile file, LONG lfHeight) : file_(std::move(file)) {
        asciiIndex_.fill(-1);
        if (file_.source == FontSource::File && !OpenFace(lfHeight))
            file_.source = FontSource::None;
        if (file_.source != FontSource::File) SimpleMetrics(lfHeight);
    }
    ~GlyphCache() { ReleaseFace(); }
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    const FontFile& File() const { return file_; }
    const FaceMetrics& Metrics() const { return metrics_; }
    int PixelSize() const { return ppem_; }
    const uint8_t* Coverage(const Glyph& g) const { return store_.data() + g.offset; }

    const Glyph& Find(char32_t c) {
        if (c < asciiIndex_.size()) {
            int32_t i = asciiIndex_[c];
            if (i < 0) asciiIndex_[c] = i = Render(c);
            return glyphs_[static_cast<size_t>(i)];
        }
        auto it = otherIndex_.find(c);
        if (it == otherIndex_.end()) it = otherIndex_.emplace(c, Render(c)).first;
        return glyphs_[static_cast<size_t>(it->second)];
    }

  private:
    static LONG PixelSizeFor(LONG lfHeight, int cellUnits, int upem) {
        int64_t px;
        if (lfHeight < 0) px = -static_cast<int64_t>(lfHeight);
        // A cell height gives the largest whole pixel size whose cell fits it.
        else if (lfHeight > 0)
            px = cellUnits > 0 ? static_cast<int64_t>(std::floor(
                                     static_cast<double>(lfHeight) * upem / cellUnits + 1e-6))
                               : lfHeight;
        else
            px = kDefaultPixelSize;
        return static_cast<LONG>(std::clamp<int64_t>(px, 1, kMaxPixelSize));
    }

    // A size of the file's shared face; false leaves nothing open.
    bool OpenFace(LONG lfHeight) {
        face_ = FontFace::Open(file_.path, file_.index);
        FT_Size size = nullptr;
        if (face_ && FT_New_Size(face_->Handle(), &size) == 0) size_ = size;
        if (size_ && SetUpSize(lfHeight)) return true;
        ReleaseFace();
        return false;
    }

    void ReleaseFace() {
        if (size_) FT_Done_Size(size_);
        size_ = nullptr;
        face_.reset();
    }

    bool SetUpSize(LONG lfHeight) {
        const FT_Face face = face_->Handle();
        if (FT_Activate_Size(size_) != 0) return false;
        const int upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        // The cell is the face's clipping box (the OS/2 table's win ascent and
        // descent) when the face has one, else its typographic extent.
        long ascentUnits = face->ascender, descentUnits = -face->descender;
        if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
            ascentUnits = os2->usWinAscent;
            descentUnits = os2->usWinDescent;
        }
        ppem_ = PixelSizeFor(lfHeight, static_cast<int>(ascentUnits + descentUnits), upem);
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem_)) != 0) return false;

        FaceMetrics& m = metrics_;
        m.ascent = std::max(1, ScaleUp(ascentUnits, ppem_, upem));
        m.descent = std::max(0, ScaleUp(descentUnits, ppem_, upem));
        if (hhea) {
            const long extra =
                (hhea->Ascender - hhea->Descender + hhea->Line_Gap) - (ascentUnits + descentUnits);
            m.externalLeading = std::max(0, Scale(extra, ppem_, upem));
        }
        m.aveCharWidth = os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                             ? Scale(os2->xAvgCharWidth, ppem_, upem)
                             : (ppem_ + 1) / 2;
        m.maxCharWidth = Scale(face->max_advance_width, ppem_, upem);
        m.underlineThickness = std::max(1, Scale(face->underline_thickness, ppem_, upem));
        m.underlineBelow = std::max(1, Scale(-face->underline_position, ppem_, upem));
        if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
            m.strikeThickness = std::max(1, Scale(os2->yStrikeoutSize, ppem_, upem));
            m.strikeAbove = std::max(1, Scale(os2->yStrikeoutPosition, ppem_, upem));
        } else {
            m.strikeThickness = m.underlineThickness;
            m.strikeAbove = std::max(1, m.ascent / 3);
        }
        if (file_.syntheticBold) {
            m.aveCharWidth += 1;
            m.maxCharWidth += 1;
        }
        return true;
    }

    // Built-in symbols and the last-resort blank face: a square cell.
    void SimpleMetrics(LONG lfHeight) {
        ppem_ = PixelSizeFor(lfHeight, 0, 1);
        FaceMetrics& m = metrics_;
        if (file_.source == FontSource::Marlett) {
            m.ascent = ppem_;
            m.descent = 0;
            m.aveCharWidth = m.maxCharWidth = ppem_;
        } else {
            m.ascent = std::max(1, (ppem_ * 9 + 5) / 10);
            m.descent = std::max(0, ppem_ - m.ascent + 2);
            m.aveCharWidth = (ppem_ + 1) / 2;
            m.maxCharWidth = ppem_;
        }
        m.underlineBelow = 1;
        m.strikeAbove = std::max(1, m.ascent / 3);
    }

    int32_t Add(const Glyph& g) {
        glyphs_.push_back(g);
        return static_cast<int32_t>(glyphs_.size() - 1);
    }

    int32_t Render(char32_t c) {
        Glyph g;
        // Control characters take no room and show nothing.
        if (c < 0x20 || c == 0x7F) return Add(g);
        switch (file_.source) {
            case FontSource::Marlett:
                return RenderMarlett(c);
            case FontSource::File:
                return RenderOutline(c);
            case FontSource::None:
                break;
        }
        g.advance = c == U' ' ? std::max(1, ppem_ / 4) : metrics_.aveCharWidth;
        return Add(g);
    }

    int32_t RenderMarlett(char32_t c) {
        Glyph g;
        g.advance = ppem_;
        if (!DrawMarlettGlyph(c, ppem_, scratch_)) return Add(g);
        g.width = g.height = static_cast<uint16_t>(ppem_);
        g.top = static_cast<int16_t>(metrics_.ascent);
        g.offset = static_cast<uint32_t>(store_.size());
        store_.insert(store_.end(), scratch_.begin(), scratch_.end());
        return Add(g);
    }

    int32_t RenderOutline(char32_t c) {
        Glyph g;
        const FT_Face face = face_->Handle();
        // Other sizes of the same file may have drawn since.
        FT_Activate_Size(size_);
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) {
            g.advance = metrics_.aveCharWidth;
            return Add(g);
        }
        FT_GlyphSlot slot = face->glyph;
        if (file_.syntheticItalic) FT_GlyphSlot_Oblique(slot);
        if (file_.syntheticBold) FT_GlyphSlot_Embolden(slot);
        g.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return Add(g);

        const FT_Bitmap& bm = slot->bitmap;
        if (bm.width == 0 || bm.rows == 0 || bm.width > 0xFFFF || bm.rows > 0xFFFF) return Add(g);
        g.left = static_cast<int16_t>(slot->bitmap_left);
        g.top = static_cast<int16_t>(slot->bitmap_top);
        g.width = static_cast<uint16_t>(bm.width);
        g.height = static_cast<uint16_t>(bm.rows);
        g.offset = static_cast<uint32_t>(store_.size());
        store_.resize(store_.size() + static_cast<size_t>(bm.width) * bm.rows);
        uint8_t* out = store_.data() + g.offset;
        for (unsigned y = 0; y < bm.rows; ++y) {
            const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
            for (unsigned x = 0; x < bm.width; ++x) {
                uint8_t v;
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.num_grays != 256)
                    v = static_cast<uint8_t>(row[x] * 255 / std::max(1, bm.num_grays - 1));
                else
                    v = row[x];
                *out++ = v;
            }
        }
        return Add(g);
    }

    FontFile file_;
    std::shared_ptr<FontFace> face_;
    FT_Size size_ = nullptr;
    int ppem_ = kDefaultPixelSize;
    FaceMetrics metrics_;
    std::array<int32_t, 128> asciiIndex_{};
    std::unordered_map<char32_t, int32_t> otherIndex_;
    std::vector<Glyph> glyphs_;
    std::vector<uint8_t> store_;
    std::vector<uint8_t> scratch_;
};

namespace {

std::shared_ptr<GlyphCache> CacheFor(const FontFile& file, LONG lfHeight) {
    using Key = std::tuple<int, std::string, int, bool, bool, LONG>;
    static std::mutex mutex;
    static std::map<Key, std::shared_ptr<GlyphCache>> caches;
    Key key{static_cast<int>(file.source), file.path, file.index, file.syntheticBold,
            file.syntheticItalic,          lfHeight};
    std::lock_guard lock(mutex);
    auto& slot = caches[key];
    if (!slot) slot = std::make_shared<GlyphCache>(file, lfHeight);
    return slot;
}

}  // namespace

LoadedFont::LoadedFont(std::shared_ptr<GlyphCache> cache, const LOGFONT& logFont)
    : cache_(std::move(cache)) {
    const GlyphCache::FaceMetrics& m = cache_->Metrics();
    metrics_.tmAscent = m.ascent;
    metrics_.tmDescent = m.descent;
    metrics_.tmHeight = m.ascent + m.descent;
    metrics_.tmInternalLeading = std::max(0, metrics_.tmHeight - cache_->PixelSize());
    metrics_.tmExternalLeading = m.externalLeading;
    metrics_.tmAveCharWidth = m.aveCharWidth;
    metrics_.tmMaxCharWidth = m.maxCharWidth;
    metrics_.tmWeight = logFont.lfWeight > 0 ? logFont.lfWeight : FW_NORMAL;
    metrics_.tmItalic = logFont.lfItalic ? 1 : 0;
    metrics_.tmUnderlined = logFont.lfUnderline ? 1 : 0;
    metrics_.tmStruckOut = logFont.lfStrikeOut ? 1 : 0;
    metrics_.tmCharSet = logFont.lfCharSet;
    underline_ = logFont.lfUnderline != 0;
    strikeOut_ = logFont.lfStrikeOut != 0;

    // Keep both lines inside the cell, so that a clipped label shows them.
    const int height = metrics_.tmHeight;
    underlineThickness_ = std::min(m.underlineThickness, std::max(1, m.descent));
    underlineRow_ =
        std::clamp(m.ascent + m.underlineBelow, 0, std::max(0, height - underlineThickness_));
    strikeOutThickness_ = m.strikeThickness;
    strikeOutRow_ =
        std::clamp(m.ascent - m.strikeAbove - m.strikeThickness / 2, 0, std::max(0, height - 1));
}

LoadedFont::~LoadedFont() = default;

const FontFile& LoadedFont::File() const {
    return cache_->File();
}
int LoadedFont::PixelSize() const {
    return cache_->PixelSize();
}
const Glyph& LoadedFont::GlyphOf(char32_t c) {
    return cache_->Find(c);
}
const uint8_t* LoadedFont::Coverage(const Glyph& g) const {
    return cache_->Coverage(g);
}

std::shared_ptr<LoadedFont> LoadFontFrom(const FontFile& file, const LOGFONT& logFont) {
    return std::make_shared<LoadedFont>(CacheFor(file, logFont.lfHeight), logFont);
}

std::shared_ptr<LoadedFont> LoadFont(const LOGFONT& logFont) {
    const bool bold = logFont.lfWeight >= 600;
    const bool italic = logFont.lfItalic != 0;
    return LoadFontFrom(FindFontFile(logFont.lfFaceName, bold, italic), logFont);
}

}  // namespace plat::detail
