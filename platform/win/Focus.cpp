// Keyboard focus, activation of top-level windows, and mouse capture.
#include "platform/win/Host.h"
#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

using detail::WindowSystem;

namespace {

bool OursAndAlive(HWND hwnd) {
    DWORD process = 0;
    return IsWindow(hwnd) && (GetWindowThreadProcessId(hwnd, &process), process == GetCurrentProcessId());
}

void TellOurTopLevels(BOOL activating, DWORD otherThread) {
    auto& system = WindowSystem::Get();
    auto topLevels = system.topLevels;
    for (HWND t : topLevels)
        if (OursAndAlive(t)) SendMessage(t, WM_ACTIVATEAPP, activating, otherThread);
}

}  // namespace

namespace detail {

void ActivateWindow(HWND hwnd, int how) {
    auto& system = WindowSystem::Get();
    HWND old = system.active;
    if (hwnd == old) return;
    if (hwnd && !IsWindow(hwnd)) return;
    bool oldOurs = OursAndAlive(old);
    bool newOurs = OursAndAlive(hwnd);

    // 1. The window losing activation hears it first.
    if (IsWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old)), ToLParam(hwnd));
    }
    if (oldOurs && !newOurs) TellOurTopLevels(FALSE, hwnd ? GetWindowThreadProcessId(hwnd, nullptr) : 0);
    if (hwnd && !IsWindow(hwnd)) return;

    // 2. The new window comes to the top and hears it; its default handling
    //    gives it the focus.
    system.active = hwnd;
    if (hwnd) {
        if (IsTopLevel(RecordOf(hwnd))) {
            std::erase(system.topLevels, hwnd);
            system.topLevels.push_back(hwnd);
        }
        if (newOurs && !oldOurs) TellOurTopLevels(TRUE, old ? GetWindowThreadProcessId(old, nullptr) : 0);
        SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
        SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(hwnd)), ToLParam(old));
    }

    // 3. The focus lives in the active window or nowhere.
    if (system.focus && (!system.active || TopLevelOf(system.focus) != system.active)) SetFocus(nullptr);
}

void ForgetDestroyedWindow(HWND hwnd) {
    auto& system = WindowSystem::Get();
    if (system.focus == hwnd) {
        system.focus = nullptr;
        SendMessage(hwnd, WM_KILLFOCUS, 0, 0);
    }
    if (system.capture == hwnd) {
        system.capture = nullptr;
        CurrentHost().SetMouseCapture(false);
        SendMessage(hwnd, WM_CAPTURECHANGED, 0, 0);
    }
    if (system.active == hwnd) system.active = nullptr;
    if (system.lastClick.hwnd == hwnd) system.lastClick = {};
}

}  // namespace detail

HWND SetFocus(HWND hwnd) {
    auto& system = WindowSystem::Get();
    HWND old = system.focus;
    if (!hwnd) {
        if (old) {
            system.focus = nullptr;
            if (IsWindow(old)) SendMessage(old, WM_KILLFOCUS, 0, 0);
        }
        return old;
    }
    // Another process's window, or a disabled one, cannot take our focus.
    if (!OursAndAlive(hwnd) || !IsWindowEnabled(hwnd)) return nullptr;
    HWND top = detail::TopLevelOf(hwnd);
    if (system.active != top) {
        detail::ActivateWindow(top, WA_ACTIVE);
        if (!IsWindow(hwnd)) return nullptr;
        old = system.focus;
    }
    if (old == hwnd) return old;
    system.focus = hwnd;
    if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, ToWParam(hwnd), 0);
    if (system.focus == hwnd && IsWindow(hwnd)) SendMessage(hwnd, WM_SETFOCUS, ToWParam(old), 0);
    return old;
}

HWND GetFocus() { return WindowSystem::Get().focus; }

HWND SetActiveWindow(HWND hwnd) {
    auto& system = WindowSystem::Get();
    HWND old = system.active;
    if (hwnd) {
        if (!OursAndAlive(hwnd)) return nullptr;
        hwnd = detail::TopLevelOf(hwnd);
        // A disabled window sits under a modal one, which keeps the
        // activation: the display handing the keyboard back to the owner of
        // a message box must not take the box's keys away.
        if (!IsWindowEnabled(hwnd)) return nullptr;
    }
    detail::ActivateWindow(hwnd, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    HWND active = WindowSystem::Get().active;
    return OursAndAlive(active) ? active : HWND();
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    HWND top = detail::TopLevelOf(hwnd);
    if (!IsWindowEnabled(top)) return FALSE;
    detail::ActivateWindow(top, WA_ACTIVE);
    return TRUE;
}

HWND GetForegroundWindow() { return WindowSystem::Get().active; }

HWND SetCapture(HWND hwnd) {
    auto& system = WindowSystem::Get();
    HWND old = system.capture;
    if (!OursAndAlive(hwnd) || old == hwnd) return old;
    system.capture = hwnd;
    CurrentHost().SetMouseCapture(true);
    if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, ToLParam(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    auto& system = WindowSystem::Get();
    HWND old = system.capture;
    system.capture = nullptr;
    if (old) CurrentHost().SetMouseCapture(false);
    if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return WindowSystem::Get().capture; }

}  // namespace plat
