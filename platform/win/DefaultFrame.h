// The layout of the plain frame DefWindowProc gives a window: borders,
// caption, caption buttons and menu bar, in window coordinates. Hit-testing
// and drawing both read it, so they always agree.
#pragma once

#include "platform/win/WinTypes.h"

namespace plat {

struct FrameLayout {
    int border = 0;       // frame width on each side
    bool thick = false;   // a sizing frame
    RECT caption;         // empty without a caption
    RECT sysMenu;         // the window-menu icon, empty without one
    RECT closeButton;
    RECT maxButton;       // empty without a maximise box
    RECT minButton;       // empty without a minimise box
    RECT menuBar;         // empty without a menu
    RECT client;
};

FrameLayout DefaultFrameLayout(HWND hwnd);

// The hit-test code of a screen point on the default frame.
LRESULT DefaultFrameHitTest(HWND hwnd, POINT screenPoint);

}  // namespace plat
