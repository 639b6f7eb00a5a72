// Window classes, creating and destroying windows, their relations and data.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <unistd.h>

#include "platform/win/Host.h"
#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

using detail::WindowRecord;
using detail::WindowSystem;

namespace {

std::string Lower(std::string text) {
    // Lower-cases byte by byte, so class names match regardless of case only for single-byte
    // letters.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool OwnedByThisProcess(const WindowRecord& w) { return w.processId == GetCurrentProcessId(); }

// Top-level windows without an explicit place cascade from here.
constexpr int kDefaultLeft = 64, kDefaultTop = 64, kDefaultWidth = 400, kDefaultHeight = 300;

void DestroyTree(HWND hwnd) {
    auto& system = WindowSystem::Get();
    // Hold keeps the record alive through every message below, even after Remove; a handle already
    // gone makes the call do nothing.
    auto keep = system.Hold(hwnd);
    if (!keep) return;
    // Set before WM_DESTROY, so a DestroyWindow call from a handler returns FALSE instead of
    // starting over.
    keep->destroying = true;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // Children go after their parent heard WM_DESTROY and before its
    // WM_NCDESTROY, so the parent can still reach them in WM_DESTROY.
    auto children = keep->children;
    // Iterates a copy, because each child's own DestroyTree erases it from this parent's list.
    for (HWND child : children) DestroyTree(child);
    detail::KillTimersOf(hwnd);
    detail::ForgetDestroyedWindow(hwnd);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    // Unlinks the window from its parent's children, or from the top-level z-order when it has no
    // parent; a parent already gone is skipped.
    if (keep->parent) {
        if (auto* parent = system.Find(keep->parent)) std::erase(parent->children, hwnd);
    } else {
        std::erase(system.topLevels, hwnd);
    }
    // Removed last, so Find still resolves the handle while WM_NCDESTROY is handled.
    system.Remove(hwnd);
}

}  // namespace

BOOL RegisterClass(const WNDCLASS& wc) {
    auto& classes = WindowSystem::Get().classes;
    std::string key = Lower(wc.lpszClassName);
    // Refuses an empty name, a missing procedure and a name already registered in any case:
    // "Button" and "BUTTON" share one key.
    if (key.empty() || wc.lpfnWndProc == nullptr || classes.count(key)) return FALSE;
    // Windows hold the shared class record, so UnregisterClass leaves the class data of existing
    // windows intact.
    classes[key] = std::make_shared<detail::WindowClass>(detail::WindowClass{wc});
    return TRUE;
}

BOOL UnregisterClass(const std::string& className) {
    return WindowSystem::Get().classes.erase(Lower(className)) ? TRUE : FALSE;
}

BOOL GetClassInfo(const std::string& className, WNDCLASS* wc) {
    auto& classes = WindowSystem::Get().classes;
    auto it = classes.find(Lower(className));
    if (it == classes.end()) return FALSE;
    if (wc) *wc = it->second->info;
    return TRUE;
}

HWND CreateWindowEx(DWORD exStyle, const std::string& className, const std::string& windowName,
                    DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                    HINSTANCE /*instance*/, void* param) {
    auto& system = WindowSystem::Get();
    auto cls = system.classes.find(Lower(className));
    if (cls == system.classes.end()) return nullptr;

    // 1. Settle the family: a child needs a live parent; any other window
    //    given a "parent" is owned by that window's top-level window.
    bool child = (style & WS_CHILD) != 0;
    // A child whose parent is not a live window fails before anything is made.
    if (child && !system.Find(parent)) return nullptr;
    auto record = std::make_shared<WindowRecord>();
    record->windowClass = cls->second;
    record->proc = cls->second->info.lpfnWndProc;
    record->exStyle = exStyle;
    // The visible bit is stripped here and applied later through ShowWindow, so the window appears
    // only after the creation messages.
    record->style = style & ~WS_VISIBLE;
    // Windows that are neither child nor popup always gain a caption and sibling clipping.
    if (!child && !(style & WS_POPUP)) record->style |= WS_CAPTION | WS_CLIPSIBLINGS;
    record->text = windowName;
    record->processId = GetCurrentProcessId();
    record->threadId = GetCurrentThreadId();
    if (child) {
        record->parent = parent;
        record->id = menu.value;
    } else {
        // The owner is the top-level window above the given one, never a child itself.
        record->owner = parent ? detail::TopLevelOf(parent) : HWND();
        record->id = menu.value;
    }

    // 2. Place it.
    if (!child) {
        // The comma keeps x and y together: a default x also replaces any y given, so
        // (CW_USEDEFAULT, 10) becomes (64, 64); width and height behave the same way.
        if (x == CW_USEDEFAULT) x = kDefaultLeft, y = kDefaultTop;
        if (width == CW_USEDEFAULT) width = kDefaultWidth, height = kDefaultHeight;
    } else {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
    }
    // Negative sizes become zero: width -5 gives right equal to left.
    record->windowRect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    record->restoreRect = record->windowRect;

    // The window is registered and linked at the top of its siblings' z-order before any message,
    // so handlers already find it there.
    HWND hwnd = system.Add(record);
    if (child)
        system.Find(parent)->children.push_back(hwnd);
    else
        system.topLevels.push_back(hwnd);

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.x = x, cs.y = y, cs.cx = width, cs.cy = height;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    // 3. The creation messages. A window that refuses WM_NCCREATE or
    //    WM_CREATE is destroyed again and creation fails.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        // A refused WM_NCCREATE takes the short path: WM_DESTROY and WM_NCDESTROY only, with no
        // hiding or owner handling.
        DestroyTree(hwnd);
        return nullptr;
    }
    // A handler may have destroyed the window; each later Find check guards against that.
    if (!system.Find(hwnd)) return nullptr;
    RECT clientArea = record->windowRect;
    // The handler receives the window rectangle and shrinks it to the client area, which is stored
    // relative to the window. Example: window (64, 64, 464, 364) and answer (68, 90, 460, 360)
    // give clientInWindow (4, 26, 396, 296).
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&clientArea));
    record->clientInWindow = {clientArea.left - record->windowRect.left,
                              clientArea.top - record->windowRect.top,
                              clientArea.right - record->windowRect.left,
                              clientArea.bottom - record->windowRect.top};
    // Only -1 from WM_CREATE counts as refusal; it takes the full DestroyWindow path.
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!system.Find(hwnd)) return nullptr;
    record->created = true;

    RECT client;
    GetClientRect(hwnd, &client);
    // WM_SIZE carries the client size, and WM_MOVE the client origin in the parent's client
    // coordinates, or on screen for top-level windows.
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    POINT origin{record->windowRect.left + record->clientInWindow.left,
                 record->windowRect.top + record->clientInWindow.top};
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if (!system.Find(hwnd)) return nullptr;

    // The host learns of a top-level window before it is shown.
    if (!child) detail::ReportTopLevel(hwnd);
    if (style & WS_VISIBLE) ShowWindow(hwnd, (exStyle & WS_EX_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    // ShowWindow's messages may destroy the window, so a null handle is returned then.
    return system.Find(hwnd) ? hwnd : HWND();
}

BOOL DestroyWindow(HWND hwnd) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(hwnd);
    // Refuses unknown handles, windows already being destroyed, another process's windows and the
    // desktop.
    if (!w || w->destroying || !OwnedByThisProcess(*w) || hwnd == system.Desktop()) return FALSE;
    auto keep = system.Hold(hwnd);
    keep->destroying = true;

    // 1. Owned windows go first.
    std::vector<HWND> owned;
    // Owned windows are gathered first, because each recursive DestroyWindow erases its window
    // from topLevels.
    for (HWND top : system.topLevels)
        if (auto* t = system.Find(top); t && t->owner == hwnd) owned.push_back(top);
    for (HWND o : owned) DestroyWindow(o);

    // 2. Hide it, so that activation and the screen move on without it.
    if (keep->style & WS_VISIBLE) {
        // Hidden through SetWindowPos without activation, so its own hide handling runs before the
        // activation choice below.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Activation passes to a visible owner, otherwise to the highest visible, non-minimised
    // top-level window; with neither, ActivateWindow gets a null handle.
    if (system.Find(hwnd) && detail::IsTopLevel(*keep) && system.active == hwnd) {
        HWND next = keep->owner && IsWindowVisible(keep->owner) ? keep->owner : HWND();
        if (!next) {
            for (auto it = system.topLevels.rbegin(); it != system.topLevels.rend(); ++it) {
                if (*it != hwnd && IsWindowVisible(*it) && !IsIconic(*it)) {
                    next = *it;
                    break;
                }
            }
        }
        detail::ActivateWindow(next, WA_ACTIVE);
    }

    // 3. The window and its children hear WM_DESTROY and WM_NCDESTROY.
    bool topLevel = detail::IsTopLevel(*keep);
    DestroyTree(hwnd);
    // The host hears of a destroyed top-level window only after its whole tree has been destroyed.
    if (topLevel) CurrentHost().TopLevelDestroyed(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return WindowSystem::Get().Find(hwnd) != nullptr; }

HWND GetDesktopWindow() { return WindowSystem::Get().Desktop(); }

HWND GetParent(HWND hwnd) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w) return nullptr;
    if (w->parent) return w->parent;
    // A child gives its parent, a popup its owner; an owned window that is neither child nor popup
    // gives a null handle.
    return (w->style & WS_POPUP) ? w->owner : HWND();
}

HWND SetParent(HWND child, HWND newParent) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(child);
    if (!w || (newParent && !system.Find(newParent)) || newParent == child) return nullptr;
    // The walk uses GetParent, so popup owners count as ancestors in the cycle check.
    for (HWND p = newParent; p; p = GetParent(p))
        if (p == child) return nullptr;  // would make a cycle
    // A top-level window reports the desktop as its old parent.
    HWND old = w->parent ? w->parent : system.Desktop();
    if (w->parent) {
        if (auto* oldParent = system.Find(w->parent)) std::erase(oldParent->children, child);
    } else {
        std::erase(system.topLevels, child);
    }
    // A null parent or the desktop makes the window top-level, placed at the top of the z-order.
    if (newParent && newParent != system.Desktop()) {
        w->parent = newParent;
        w->style = (w->style | WS_CHILD) & ~WS_POPUP;
        system.Find(newParent)->children.push_back(child);
    } else {
        w->parent = nullptr;
        system.topLevels.push_back(child);
    }
    // A visible window is invalidated whole, with erasing, in its new place.
    if (w->style & WS_VISIBLE) InvalidateRect(child, nullptr, TRUE);
    return old;
}

std::vector<HWND> GetChildWindows(HWND parent) {
    auto& system = WindowSystem::Get();
    // A null parent gives a copy of the top-level z-order; an unknown one gives an empty list.
    if (!parent) return system.topLevels;
    auto* w = system.Find(parent);
    return w ? w->children : std::vector<HWND>{};
}

HWND GetWindow(HWND hwnd, UINT relation) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(hwnd);
    if (!w) return nullptr;
    if (relation == GW_OWNER) return w->owner;
    // The last child is the top of the z-order.
    if (relation == GW_CHILD) return w->children.empty() ? HWND() : w->children.back();
    // Siblings, listed here top of the z-order first.
    std::vector<HWND> siblings = w->parent ? system.Find(w->parent)->children : system.topLevels;
    // Reversed so that first and previous mean towards the top of the z-order.
    std::reverse(siblings.begin(), siblings.end());
    auto at = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
        case GW_HWNDFIRST: return siblings.front();
        case GW_HWNDLAST: return siblings.back();
        case GW_HWNDNEXT: return (at + 1 < siblings.end()) ? *(at + 1) : HWND();
        case GW_HWNDPREV: return (at > siblings.begin()) ? *(at - 1) : HWND();
        default: return nullptr;
    }
}

HWND GetAncestorTopLevel(HWND hwnd) { return detail::TopLevelOf(hwnd); }

BOOL IsChild(HWND parent, HWND hwnd) {
    auto& system = WindowSystem::Get();
    // Matches any ancestor reached through parent links, not only the direct parent; owners are
    // not followed.
    for (auto* w = system.Find(hwnd); w && w->parent; w = system.Find(w->parent))
        if (w->parent == parent) return TRUE;
    return FALSE;
}

HWND FindWindowEx(HWND parent, HWND childAfter, const std::string& className,
                  const std::string& windowName) {
    auto& system = WindowSystem::Get();
    // The desktop is treated as a null parent, searching top-level windows.
    std::vector<HWND> candidates = GetChildWindows(parent == system.Desktop() ? HWND() : parent);
    std::reverse(candidates.begin(), candidates.end());  // top of the z-order first
    auto it = candidates.begin();
    if (childAfter) {
        it = std::find(candidates.begin(), candidates.end(), childAfter);
        // A childAfter that is not among the candidates ends the search with nothing found.
        if (it == candidates.end()) return nullptr;
        ++it;
    }
    for (; it != candidates.end(); ++it) {
        auto* w = system.Find(*it);
        if (!w) continue;
        // An empty class name or window text matches anything; classes compare regardless of case,
        // text exactly.
        if (!className.empty() && Lower(w->windowClass->info.lpszClassName) != Lower(className))
            continue;
        if (!windowName.empty() && w->text != windowName) continue;
        return *it;
    }
    return nullptr;
}

std::string GetClassName(HWND hwnd) {
    auto* w = WindowSystem::Get().Find(hwnd);
    return w ? w->windowClass->info.lpszClassName : std::string();
}

int GetClassName(HWND hwnd, char* buffer, int maxCount) {
    if (!buffer || maxCount <= 0) return 0;
    std::string name = GetClassName(hwnd);
    // Truncates to fit and always terminates: "Edit" with maxCount 3 gives "Ed" and returns 2.
    int n = std::min<int>(static_cast<int>(name.size()), maxCount - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return n;
}

LONG_PTR GetWindowLong(HWND hwnd, int index) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
        // A child gives its parent, any other window its owner.
        case GWL_HWNDPARENT: return w->parent ? w->parent.value : w->owner.value;
        case GWL_ID: return w->id;
        case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
        case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
        case GWL_USERDATA: return w->userData;
        default: return 0;
    }
}

LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_WNDPROC: {
            // Another process's procedure cannot be replaced from here.
            if (!OwnedByThisProcess(*w) || value == 0 || system.refuseProcedureChanges) return 0;
            LONG_PTR old = reinterpret_cast<LONG_PTR>(w->proc);
            w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        }
        case GWL_STYLE:
        // WM_STYLECHANGING lets the handler edit styleNew; the record is looked up again since the
        // handler may destroy the window, and only the field changes, with no repaint or move.
        case GWL_EXSTYLE: {
            DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
            STYLESTRUCT change{field, static_cast<DWORD>(value)};
            SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&change));
            w = system.Find(hwnd);
            if (!w) return 0;
            DWORD& target = index == GWL_STYLE ? w->style : w->exStyle;
            DWORD old = target;
            target = change.styleNew;
            // The old value is read after WM_STYLECHANGING, so WM_STYLECHANGED reports the style
            // as it stood then.
            change.styleOld = old;
            SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&change));
            return static_cast<LONG_PTR>(old);
        }
        case GWL_ID: return std::exchange(w->id, value);
        case GWL_USERDATA: return std::exchange(w->userData, value);
        case GWL_HWNDPARENT: {
            // A child keeps its parent: nothing changes and 0 is returned.
            if (w->parent) return 0;
            HWND old = w->owner;
            w->owner = HwndFromParam(value);
            return old.value;
        }
        default: return 0;
    }
}

int GetDlgCtrlID(HWND hwnd) { return static_cast<int>(GetWindowLong(hwnd, GWL_ID)); }

int GetWindowTextLength(HWND hwnd) {
    // Asked through the window's procedure, so a class can report text it keeps elsewhere.
    return IsWindow(hwnd) ? static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

int GetWindowText(HWND hwnd, char* buffer, int maxCount) {
    if (!buffer || maxCount <= 0) return 0;
    buffer[0] = '\0';
    if (!IsWindow(hwnd)) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                        reinterpret_cast<LPARAM>(buffer)));
}

std::string GetWindowText(HWND hwnd) {
    // Example: length 5 gives a 6-byte buffer; the result is cut to the count the procedure
    // reports copying.
    int length = GetWindowTextLength(hwnd);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowText(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    return text;
}

BOOL SetWindowText(HWND hwnd, const std::string& text) {
    if (!IsWindow(hwnd)) return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Returns the previous disabled state; asking for the state already held sends no messages.
    if (bool(enable) == !wasDisabled) return wasDisabled;
    if (!enable) {
        // WM_CANCELMODE comes before the style change, and the window is looked up again because
        // the handler may destroy it.
        SendMessage(hwnd, WM_CANCELMODE, 0, 0);
        if (!(w = system.Find(hwnd))) return wasDisabled;
        w->style |= WS_DISABLED;
        // A disabled window takes no input, so it cannot keep the focus.
        if (system.focus && (system.focus == hwnd || IsChild(hwnd, system.focus))) SetFocus(nullptr);
        if (system.capture == hwnd) ReleaseCapture();
    } else {
        w->style &= ~WS_DISABLED;
    }
    // WM_ENABLE is sent after the style and focus changes, so the handler sees the new state.
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    auto* w = WindowSystem::Get().Find(hwnd);
    return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w) {
        if (processId) *processId = 0;
        return 0;
    }
    if (processId) *processId = w->processId;
    return w->threadId;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

DWORD GetCurrentThreadId() {
    // One user-interface thread; its id is the process's main thread id.
    static const DWORD id = static_cast<DWORD>(::getpid());
    return id;
}

}  // namespace plat
