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

struct DeviceContext {
    enum class Kind { Window, Memory, Display } kind = Kind::Memory;
    HWND hwnd;                 // window DCs
    bool wholeWindow = false;  // GetWindowDC: the frame is included
    bool painting = false;     // from BeginPaint
    DcState state;
    std::vector<DcState> saved;
    // Logical (0, 0) and the clip rectangle in the target's pixels.
    POINT origin;
    RECT clip;
};

DeviceContext* FindDC(HDC dc);

// The pixels a DC draws into, or an empty surface (a released DC, a memory
// DC without a bitmap, the display). Clip and origin come with it.
struct Target {
    Surface surface;
    POINT origin;
    RECT clip;  // already inside the surface
    explicit operator bool() const { return static_cast<bool>(surface) && clip.right > clip.left && clip.bottom > clip.top; }
};
Target TargetOf(HDC dc);

// A window's top-level back buffer, sized to the window.
Surface BackBuffer(HWND topLevel);

// The host lends a top-level window the memory its back buffer lives in:
// `width` x `height` pixels of 4 bytes (blue, green, red, unused), rows
// `stride` bytes apart. What was drawn so far is kept. The memory stays the
// window's until the host revokes it; revoking copies the pixels back into
// memory of the window's own, so the host may free its memory afterwards.
void LendBackBuffer(HWND topLevel, uint8_t* bits, int stride, int width, int height);
void RevokeBackBuffer(HWND topLevel);

// The colour of a COLORREF that may be a system-colour reference.
COLORREF Resolve(COLORREF color);

// The text engine (Text.cpp and friends).
std::shared_ptr<LoadedFont> LoadFont(const LOGFONT& logFont);

}  // namespace plat::detail
