// What the window services need of a display: screens, a clock, a way to
// wait for input, and a place to show top-level windows.
#pragma once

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
};

// The host the window services use. HeadlessHost until another is set.
Host& CurrentHost();
void SetHost(Host* host);

}  // namespace plat
