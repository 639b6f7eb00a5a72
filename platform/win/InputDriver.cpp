// Turns raw input from the host or a test into window messages: routing by
// WM_NCHITTEST and capture, WM_SETCURSOR, click activation, double clicks,
// key messages with their lParam bits, the keyboard hook, and text.
#include <cstdlib>

#include "platform/shell/Utf8.h"
#include "platform/win/Host.h"
#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

using detail::WindowSystem;

namespace {

constexpr UINT kDoubleClickTime = 500;

struct Target {
    HWND hwnd;
    LRESULT hit = HTNOWHERE;
};

// The window the pointer talks to, and where on it the pointer is.
Target TargetAt(POINT pt) {
    auto& system = WindowSystem::Get();
    if (system.capture) return {system.capture, HTCLIENT};
    HWND hwnd = WindowFromPoint(pt);
    while (hwnd) {
        LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        if (!IsWindow(hwnd)) return {};
        // A see-through part hands the point to the window beneath.
        if (hit != HTTRANSPARENT) return {hwnd, hit};
        hwnd = GetParent(hwnd);
    }
    return {};
}

WPARAM KeyFlags() {
    auto& keys = WindowSystem::Get().syncKeys;
    WPARAM flags = 0;
    if (keys[VK_LBUTTON]) flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON]) flags |= MK_RBUTTON;
    if (keys[VK_MBUTTON]) flags |= MK_MBUTTON;
    if (keys[VK_SHIFT]) flags |= MK_SHIFT;
    if (keys[VK_CONTROL]) flags |= MK_CONTROL;
    return flags;
}

void Emit(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& system = WindowSystem::Get();
    system.inputMessages.push_back(
        MSG{hwnd, message, wParam, lParam, detail::Now(), system.messageCursor});
}

void EmitMouse(const Target& target, UINT clientMessage, POINT pt) {
    auto& system = WindowSystem::Get();
    bool nonClient = target.hit != HTCLIENT && !system.capture;
    if (nonClient) {
        Emit(target.hwnd, clientMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(target.hit),
             MAKELPARAM(pt.x, pt.y));
    } else {
        POINT client = pt;
        ScreenToClient(target.hwnd, &client);
        Emit(target.hwnd, clientMessage, KeyFlags(), MAKELPARAM(client.x, client.y));
    }
}

void ConvertMove(const InputEvent& e) {
    auto& system = WindowSystem::Get();
    system.messageCursor = e.pt;
    Target target = TargetAt(e.pt);
    if (!target.hwnd) return;
    if (!system.capture) {
        SendMessage(target.hwnd, WM_SETCURSOR, ToWParam(target.hwnd), MAKELPARAM(target.hit, WM_MOUSEMOVE));
        if (!IsWindow(target.hwnd)) return;
    }
    EmitMouse(target, WM_MOUSEMOVE, e.pt);
}

void ConvertButton(const InputEvent& e) {
    static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr int kVk[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    auto& system = WindowSystem::Get();
    system.syncKeys[kVk[e.button]] = e.down;
    Target target = TargetAt(system.messageCursor);
    if (!target.hwnd) return;
    UINT down = kDown[e.button];
    // A disabled window takes no clicks, nor do the windows inside it. An
    // owned popup is not inside its owner: a message box must take clicks
    // while the owner is disabled under it.
    for (HWND w = target.hwnd; w; w = detail::RecordOf(w).parent)
        if (!IsWindowEnabled(w)) return;

    if (!e.down) {
        EmitMouse(target, down + 1, system.messageCursor);
        return;
    }

    // 1. A click in an inactive window may activate it, and may be eaten.
    HWND top = detail::TopLevelOf(target.hwnd);
    bool eat = false;
    if (top != system.active && !(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_NOACTIVATE)) {
        LRESULT answer = SendMessage(target.hwnd, WM_MOUSEACTIVATE, ToWParam(top), MAKELPARAM(target.hit, down));
        if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) detail::ActivateWindow(top, WA_CLICKACTIVE);
        eat = answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
        if (!IsWindow(target.hwnd)) return;
    }
    if (!system.capture) {
        SendMessage(target.hwnd, WM_SETCURSOR, ToWParam(target.hwnd), MAKELPARAM(target.hit, down));
        if (!IsWindow(target.hwnd)) return;
    }
    if (eat) return;

    // 2. A second press soon after and close by is a double click: always in
    //    the frame, in the client area only for classes that ask for them.
    bool nonClient = target.hit != HTCLIENT && !system.capture;
    auto& last = system.lastClick;
    DWORD now = detail::Now();
    WNDCLASS wc;
    bool wantsDouble = nonClient || (GetClassInfo(GetClassName(target.hwnd), &wc) && (wc.style & CS_DBLCLKS));
    bool isDouble = last.hwnd == target.hwnd && last.button == e.button && last.nonClient == nonClient &&
                    now - last.time <= kDoubleClickTime &&
                    std::abs(system.messageCursor.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(system.messageCursor.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (isDouble && wantsDouble) {
        last = {};
        EmitMouse(target, down + 2, system.messageCursor);
    } else {
        last = {target.hwnd, e.button, nonClient, now, system.messageCursor};
        EmitMouse(target, down, system.messageCursor);
    }
}

void ConvertWheel(const InputEvent& e) {
    auto& system = WindowSystem::Get();
    HWND target = WindowFromPoint(system.messageCursor);
    if (!target) target = system.focus;
    if (!target) return;
    Emit(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(KeyFlags()), e.delta),
         MAKELPARAM(system.messageCursor.x, system.messageCursor.y));
}

void SetKey(int vk, bool down) {
    auto& keys = WindowSystem::Get().syncKeys;
    keys[vk & 0xFF] = down;
    // The left and right keys also move the generic one.
    switch (vk) {
        case VK_LSHIFT: case VK_RSHIFT: keys[VK_SHIFT] = down; break;
        case VK_LCONTROL: case VK_RCONTROL: keys[VK_CONTROL] = down; break;
        case VK_LMENU: case VK_RMENU: keys[VK_MENU] = down; break;
        default: break;
    }
}

void ConvertKey(const InputEvent& e) {
    auto& system = WindowSystem::Get();
    bool wasDown = system.syncKeys[e.vk & 0xFF];
    SetKey(e.vk, e.down);
    if (e.down && (e.vk == 0x14 /* caps lock */ || e.vk == 0x90 /* num lock */))
        system.toggled[e.vk] = !system.toggled[e.vk];
    HWND target = system.focus ? system.focus : GetActiveWindow();
    if (!target) return;
    bool alt = system.syncKeys[VK_MENU];
    bool ctrl = system.syncKeys[VK_CONTROL];
    // Alt chords and F10 belong to the system (menus); so does Alt itself,
    // its release included (by then it no longer counts as held).
    bool sys = (alt && !ctrl) || e.vk == VK_F10 || (e.vk == VK_MENU && !ctrl);
    UINT message = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lParam = 1;
    if (alt) lParam |= KF_ALTDOWN_BIT;
    if (!e.down || wasDown) lParam |= KF_REPEAT_BIT;
    if (!e.down) lParam |= KF_UP_BIT;
    Emit(target, message, static_cast<WPARAM>(e.vk), lParam);
}

// One WM_CHAR per character; broken UTF-8 gives U+FFFD per bad byte.
void ConvertText(const InputEvent& e) {
    HWND target = WindowSystem::Get().focus;
    if (!target) return;
    for (size_t i = 0; i < e.text.size();) Emit(target, WM_CHAR, utf8::DecodeNext(e.text, i), 1);
}

void Convert(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::MouseMove: ConvertMove(e); break;
        case InputEvent::Kind::MouseButton: ConvertButton(e); break;
        case InputEvent::Kind::Wheel: ConvertWheel(e); break;
        case InputEvent::Kind::Key: ConvertKey(e); break;
        case InputEvent::Kind::Text: ConvertText(e); break;
    }
}

bool IsKeyMessage(UINT m) {
    return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP;
}

}  // namespace

void QueueInput(InputEvent event) {
    auto& system = WindowSystem::Get();
    // The asynchronous state follows the input as it arrives.
    switch (event.kind) {
        case InputEvent::Kind::MouseMove: system.cursor = event.pt; break;
        case InputEvent::Kind::MouseButton:
            system.asyncKeys[event.button == 0 ? VK_LBUTTON : event.button == 1 ? VK_RBUTTON : VK_MBUTTON] =
                event.down;
            break;
        case InputEvent::Kind::Key:
            system.asyncKeys[event.vk & 0xFF] = event.down;
            if (event.vk == VK_LSHIFT || event.vk == VK_RSHIFT) system.asyncKeys[VK_SHIFT] = event.down;
            if (event.vk == VK_LCONTROL || event.vk == VK_RCONTROL) system.asyncKeys[VK_CONTROL] = event.down;
            if (event.vk == VK_LMENU || event.vk == VK_RMENU) system.asyncKeys[VK_MENU] = event.down;
            break;
        default: break;
    }
    system.rawInput.push_back(std::move(event));
}

namespace detail {

bool TakeInputMessage(MSG* msg, HWND filter, UINT min, UINT max, bool remove) {
    auto& system = WindowSystem::Get();
    for (;;) {
        auto& queue = system.inputMessages;
        bool swallowed = false;
        for (auto it = queue.begin(); it != queue.end();) {
            if (!IsWindow(it->hwnd)) {
                it = queue.erase(it);
                continue;
            }
            bool accepted = (!filter || it->hwnd == filter || IsChild(filter, it->hwnd)) &&
                            ((min == 0 && max == 0) || (it->message >= min && it->message <= max));
            if (!accepted) {
                ++it;
                continue;
            }
            MSG found = *it;
            if (!remove) {
                if (IsKeyMessage(found.message))
                    CallHooks(WH_KEYBOARD, HC_NOREMOVE, found.wParam, found.lParam);
                *msg = found;
                return true;
            }
            queue.erase(it);
            // The keyboard hook sees each key as it leaves the queue and may
            // swallow it.
            if (IsKeyMessage(found.message) && CallHooks(WH_KEYBOARD, HC_ACTION, found.wParam, found.lParam)) {
                swallowed = true;
                break;
            }
            *msg = found;
            return true;
        }
        if (swallowed) continue;
        if (system.rawInput.empty()) return false;
        InputEvent event = std::move(system.rawInput.front());
        system.rawInput.pop_front();
        Convert(event);
    }
}

}  // namespace detail

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    POINT global;
    bool leftDown = false;
    *point = CurrentHost().GlobalPointer(&global, &leftDown) ? global : WindowSystem::Get().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    CurrentHost().WarpPointer({x, y});
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.pt = {x, y};
    QueueInput(e);
    return TRUE;
}

SHORT GetAsyncKeyState(int vk) {
    POINT global;
    bool leftDown = false;
    if ((vk == VK_LBUTTON) && CurrentHost().GlobalPointer(&global, &leftDown))
        return leftDown ? static_cast<SHORT>(0x8000) : 0;
    return WindowSystem::Get().asyncKeys[vk & 0xFF] ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetKeyState(int vk) {
    auto& system = WindowSystem::Get();
    SHORT state = system.syncKeys[vk & 0xFF] ? static_cast<SHORT>(0x8000) : 0;
    if (system.toggled[vk & 0xFF]) state |= 1;
    return state;
}

void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, UINT_PTR /*extraInfo*/) {
    auto& system = WindowSystem::Get();
    if (flags & MOUSEEVENTF_MOVE) {
        POINT pt = system.cursor;
        if (flags & MOUSEEVENTF_ABSOLUTE) {
            // Absolute positions are 0..65535 across the primary screen.
            pt.x = static_cast<LONG>((static_cast<int64_t>(dx) * GetSystemMetrics(SM_CXSCREEN)) / 65536);
            pt.y = static_cast<LONG>((static_cast<int64_t>(dy) * GetSystemMetrics(SM_CYSCREEN)) / 65536);
        } else {
            pt.x += static_cast<int32_t>(dx);
            pt.y += static_cast<int32_t>(dy);
        }
        SetCursorPos(pt.x, pt.y);
    }
    struct {
        DWORD flag;
        int button;
        bool down;
    } static constexpr kButtons[] = {
        {MOUSEEVENTF_LEFTDOWN, 0, true},   {MOUSEEVENTF_LEFTUP, 0, false},
        {MOUSEEVENTF_RIGHTDOWN, 1, true},  {MOUSEEVENTF_RIGHTUP, 1, false},
        {MOUSEEVENTF_MIDDLEDOWN, 2, true}, {MOUSEEVENTF_MIDDLEUP, 2, false},
    };
    for (const auto& b : kButtons) {
        if (!(flags & b.flag)) continue;
        InputEvent e;
        e.kind = InputEvent::Kind::MouseButton;
        e.button = b.button;
        e.down = b.down;
        QueueInput(e);
    }
    if (flags & MOUSEEVENTF_WHEEL) {
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.delta = static_cast<int32_t>(data);
        QueueInput(e);
    }
}

UINT GetDoubleClickTime() { return kDoubleClickTime; }

std::string GetClipboardText() { return CurrentHost().ClipboardText(); }

BOOL SetClipboardText(const std::string& text) {
    CurrentHost().SetClipboardText(text);
    return TRUE;
}

}  // namespace plat
