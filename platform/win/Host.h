// The port a display implements, and the whole contract between it and the
// window services: the window services tell the host what to show (each
// top-level window's place, visibility and pixels, the cursor) and ask it
// for screens, the clock and the pointer; the host feeds input back through
// QueueInput. Hosts use this header and the public API, nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace plat {

enum class CursorShape { Arrow, IBeam, Wait, Cross, Hand, SizeNWSE, SizeNESW, SizeWE, SizeNS, SizeAll, No };

// What a host shows of a top-level window.
struct TopLevelState {
    RECT rect;               // on the virtual screen
    bool visible = false;    // shown and not minimised
    bool minimized = false;  // shown, but minimised
    bool popup = false;      // a menu, list or tip: kept above, never managed
    std::string title;
};

// Pixels of 4 bytes each (blue, green, red, unused), rows `stride` bytes apart.
struct PixelView {
    const uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    explicit operator bool() const { return bits && width > 0 && height > 0; }
};

// A cursor drawn from a picture: `width` x `height` pixels 0xAARRGGBB, where
// alpha 0 is see-through. The same id always brings the same picture, so a
// host may keep what it made of it.
struct CursorPicture {
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    POINT hotspot;
};

// Raw input, as a display delivers it.
struct InputEvent {
    enum class Kind { MouseMove, MouseButton, Wheel, Key, Text } kind = Kind::MouseMove;
    POINT pt;        // screen position for mouse events
    int button = 0;  // 0 left, 1 right, 2 middle
    bool down = false;
    int vk = 0;
    int delta = 0;
    std::string text;
};

class Host {
public:
    virtual ~Host() = default;

    // The screens' rectangles in virtual-screen coordinates, primary first.
    virtual std::vector<RECT> Screens() = 0;

    // Milliseconds on the clock that GetTickCount and the timers use.
    virtual DWORD Now() = 0;

    // Blocks for at most timeoutMs (or forever for a negative timeout) until
    // the host has queued input; returns false when no input can ever come.
    virtual bool WaitForInput(int timeoutMs) = 0;

    // A top-level window was created, shown, hidden, moved, resized,
    // minimised or restored; the host mirrors it.
    virtual void TopLevelChanged(HWND /*hwnd*/, const TopLevelState& /*state*/) {}
    virtual void TopLevelDestroyed(HWND /*hwnd*/) {}

    // `area` (window coordinates) of a top-level window's pixels changed.
    virtual void Present(HWND /*hwnd*/, const PixelView& /*pixels*/, const RECT& /*area*/) {}

    virtual void SetCursorShape(CursorShape /*shape*/) {}
    // nullptr: no cursor at all.
    virtual void SetCursorPicture(const CursorPicture* /*picture*/) {}

    // The pointer as the display sees it, also outside our windows. False
    // when the host cannot tell; the last input position stands then.
    virtual bool GlobalPointer(POINT* /*screen*/, bool* /*leftDown*/) { return false; }
    // Moves the real pointer (SetCursorPos, mouse_event).
    virtual void WarpPointer(POINT /*screen*/) {}
    // Pointer capture: clicks outside our windows still reach us.
    virtual void SetMouseCapture(bool /*captured*/) {}

    // Clipboard text.
    virtual std::string ClipboardText() { return clipboard_; }
    virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }

private:
    std::string clipboard_;
};

// The host the window services use. A program installs one before it makes
// its first window; asking for a host before that ends the program.
Host& CurrentHost();
void SetHost(Host* host);

// Input from the host (or a test), turned into messages by the loop in the
// order it was queued.
void QueueInput(InputEvent event);

// A top-level window's pixels as they stand, empty for an unknown window.
PixelView TopLevelPixels(HWND topLevel);

// The host may lend a top-level window the memory its pixels live in, so
// presenting costs no copy: `width` x `height` pixels laid out as in a
// PixelView. What was drawn so far is kept. The memory stays the window's
// until the host revokes it; revoking copies the pixels back into memory of
// the window's own, so the host may free its memory afterwards.
void LendBackBuffer(HWND topLevel, uint8_t* bits, int stride, int width, int height);
void RevokeBackBuffer(HWND topLevel);

}  // namespace plat
