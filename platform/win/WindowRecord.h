// What the window services know about one window. Internal to platform/.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/WinTypes.h"

namespace plat::detail {

struct WindowClass {
    WNDCLASS info;
};

enum class ShowState { Normal, Minimized, Maximized };

struct WindowRecord {
    HWND handle;
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;
    HWND parent;  // set for child windows only
    HWND owner;   // top-level windows may have one
    LONG_PTR id = 0;  // a child's control id (the menu argument), or a top-level window's menu
    LONG_PTR userData = 0;
    DWORD processId = 0;
    DWORD threadId = 0;

    // Rectangle in the parent's client coordinates (screen for top-level
    // windows); the client rectangle is kept in window coordinates.
    RECT windowRect;
    RECT clientInWindow;
    ShowState showState = ShowState::Normal;
    RECT restoreRect;  // the normal rectangle while minimised or maximised

    // Children, bottom of the z-order first.
    std::vector<HWND> children;

    std::unordered_map<std::string, LONG_PTR> props;

    // Painting: top-level windows gather the damage of their whole tree here,
    // in window coordinates.
    RECT dirty;
    bool frameDirty = false;
    bool eraseDirty = false;
    // Set while the paint pass has given this window a WM_PAINT it has not
    // yet validated.
    bool paintPending = false;
    RECT paintClip;  // client coordinates, valid while paintPending
    bool paintErase = false;  // the background is to be erased in this pass

    // Top-level windows own the 32-bit back buffer of their whole window
    // rectangle, and the area drawn but not yet presented.
    std::vector<uint32_t> buffer;
    int bufferWidth = 0;
    int bufferHeight = 0;
    RECT unpresented;
    // Memory the host lent for the back buffer instead (the display's own
    // image of the window, so presenting needs no copy); `buffer` is empty
    // while it is lent.
    uint8_t* lentBits = nullptr;
    int lentStride = 0;
    int lentWidth = 0;
    int lentHeight = 0;

    bool created = false;      // WM_CREATE has returned
    bool destroying = false;   // DestroyWindow has begun
};

}  // namespace plat::detail
