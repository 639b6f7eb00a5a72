// What the window services need of a display: screens, a clock, a way to
// wait for input, and a place to show top-level windows.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace plat {

enum class CursorShape { Arrow, IBeam, Wait, Cross, Hand, SizeNWSE, SizeNESW, SizeWE, SizeNS, SizeAll, No };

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
    virtual void TopLevelChanged(HWND /*hwnd*/) {}
    virtual void TopLevelDestroyed(HWND /*hwnd*/) {}

    // The area (window coordinates) of a top-level window's buffer changed.
    virtual void Present(HWND /*hwnd*/, const RECT& /*area*/) {}

    virtual void SetCursorShape(CursorShape /*shape*/) {}
    // A cursor drawn from a 32-bit bitmap; pixels of the transparent colour
    // (0x00BBGGRR, or -1 for none) are see-through.
    virtual void SetCursorPicture(int32_t /*bitmap*/, POINT /*hotspot*/, int32_t /*transparent*/) {}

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

// The host the window services use. HeadlessHost until another is set.
Host& CurrentHost();
void SetHost(Host* host);

}  // namespace plat
