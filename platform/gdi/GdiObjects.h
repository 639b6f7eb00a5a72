// The objects behind GDI handles and device contexts. Internal to platform/:
// drawing code (shapes, text, blits) reaches its target through these.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"

namespace plat::detail {

class LoadedFont;  // the text engine's face and glyph cache for one font

struct BitmapObject {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 4;
    bool bottomUp = false;
    int stride = 0;
    std::vector<uint8_t> storage;  // never resized: DIB section bits stay put
    HDC selectedInto;

    Surface View() { return Surface{storage.data(), width, height, stride, bytesPerPixel, bottomUp}; }
};

struct PenObject {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BrushObject {
    COLORREF color = 0;
    bool hollow = false;
    int sysColorIndex = -1;  // a system-colour brush follows the scheme
};

struct FontObject {
    LOGFONT logFont;
    std::shared_ptr<LoadedFont> loaded;  // made by the text engine on first use
};

struct GdiObject {
    enum class Kind { Bitmap, Pen, Brush, Font } kind = Kind::Bitmap;
    bool stock = false;  // stock and system objects are never deleted
    BitmapObject bitmap;
    PenObject pen;
    BrushObject brush;
    FontObject font;
};

GdiObject* FindObject(HGDIOBJ handle);
BitmapObject* FindBitmap(HBITMAP handle);
FontObject* FindFont(HFONT handle);
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object);
// Objects and DCs alive now, stock objects left out (for leak checks in tests).
int LiveObjectCount();
int LiveDCCount();

struct DcState {
    HPEN pen;
    HBRUSH brush;
    HFONT font;
    HBITMAP bitmap;
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    POINT position;
};

// The pixels a DC draws into, or an empty surface (a released DC, a memory
// DC without a bitmap, the display). Clip and origin come with it.
struct Target {
    Surface surface;
    POINT origin;
    RECT clip;  // already inside the surface
    explicit operator bool() const { return static_cast<bool>(surface) && clip.right > clip.left && clip.bottom > clip.top; }
};

// Where a DC draws when its pixels belong to a layer above the graphics, as
// a window's part of its top-level back buffer does. The place is looked up
// at every use, because the owner may move, resize or hide between draws.
class TargetSource {
public:
    virtual ~TargetSource() = default;
    virtual Target Locate() = 0;
};

struct DeviceContext {
    enum class Kind { Lent, Memory, Display } kind = Kind::Memory;
    std::unique_ptr<TargetSource> source;  // Lent DCs: whose pixels these are
    DcState state;
    std::vector<DcState> saved;
    // Memory DCs: logical (0, 0) in the bitmap's pixels.
    POINT origin;
};

DeviceContext* FindDC(HDC dc);
// A DC over pixels another layer owns, and the display's DC.
HDC CreateLentDC(std::unique_ptr<TargetSource> source);
HDC CreateDisplayDC();

Target TargetOf(HDC dc);

// Fills a rectangle (logical coordinates) with one colour, clipped to the DC.
void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF color);

// The colour of a COLORREF that may be a system-colour reference.
COLORREF Resolve(COLORREF color);

// The text engine (Text.cpp and friends).
std::shared_ptr<LoadedFont> LoadFont(const LOGFONT& logFont);

}  // namespace plat::detail
