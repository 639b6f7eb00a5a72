/*
 * Keeps one process-wide registry of window records in a vector indexed by handle value minus a
 * fixed base, so a lookup is a bounds check and an index, and a destroyed window leaves an empty
 * slot that makes Find return nullptr. The desktop record is made on first use, and its rectangle
 * is refreshed from the host's screens on every call. Reset clears queues, input, focus and timer
 * state and drops every record but the desktop, while new handles keep counting up from the
 * vector's size. The free helpers climb parent links through Find to reach top-level windows,
 * screen coordinates and visibility.
 */
#include "platform/win/WindowSystem.h"

#include "platform/win/Host.h"

namespace plat::detail {

namespace {
// Window handles start here and only grow: a handle is never reused, so a
// stale one can never reach a newer window.
constexpr int32_t kFirstWindowHandle = 100;
}  // namespace

WindowSystem& WindowSystem::Get() {
    static WindowSystem system;
    return system;
}

WindowRecord* WindowSystem::Find(HWND hwnd) {
    // Example: handle 103 maps to slot 3; a value below the base gives a negative index and
    // nullptr, as does any value past the end.
    int32_t index = hwnd.value - kFirstWindowHandle;
    if (index < 0 || index >= static_cast<int32_t>(windows_.size())) return nullptr;
    return windows_[index].get();
}

// Unlike Find, the caller shares ownership of the record, so it outlives a Remove made while the
// caller still uses it.
std::shared_ptr<WindowRecord> WindowSystem::Hold(HWND hwnd) {
    int32_t index = hwnd.value - kFirstWindowHandle;
    if (index < 0 || index >= static_cast<int32_t>(windows_.size())) return nullptr;
    return windows_[index];
}

HWND WindowSystem::Add(std::shared_ptr<WindowRecord> record) {
    // The handle is the base plus the current slot count, so handles follow creation order and no
    // slot is ever filled twice.
    HWND hwnd(kFirstWindowHandle + static_cast<int32_t>(windows_.size()));
    record->handle = hwnd;
    windows_.push_back(std::move(record));
    return hwnd;
}

void WindowSystem::Remove(HWND hwnd) {
    int32_t index = hwnd.value - kFirstWindowHandle;
    // Only the slot is emptied; the vector never shrinks, which is what keeps a stale handle from
    // reaching a newer window.
    if (index >= 0 && index < static_cast<int32_t>(windows_.size())) windows_[index].reset();
}

HWND WindowSystem::Desktop() {
    if (!desktop_) {
        auto record = std::make_shared<WindowRecord>();
        record->windowClass = std::make_shared<WindowClass>();
        record->windowClass->info.lpszClassName = "#32769";
        record->style = 0x10000000 /* visible */;
        desktop_ = Add(record);
        record->created = true;
    }
    // Runs on every call, so the desktop follows the host's current first screen, or 1024 by 768
    // when the host reports none.
    auto* record = Find(desktop_);
    auto screens = CurrentHost().Screens();
    RECT primary = screens.empty() ? RECT{0, 0, 1024, 768} : screens.front();
    record->windowRect = primary;
    record->clientInWindow = {0, 0, primary.Width(), primary.Height()};
    return desktop_;
}

void WindowSystem::Reset() {
    HWND desktop = desktop_;
    classes.clear();
    topLevels.clear();
    focus = active = capture = nullptr;
    posted.clear();
    inputMessages.clear();
    rawInput.clear();
    quitPosted = false;
    quitCode = 0;
    lastMessageTime = 0;
    sendDepth = 0;
    cursor = {};
    messageCursor = {};
    asyncKeys.fill(false);
    syncKeys.fill(false);
    toggled.fill(false);
    lastClick = {};
    timers.clear();
    refuseTimers = false;
    hooks.clear();
    propWritesBeforeFailure = -1;
    refuseProcedureChanges = false;
    // Handles keep growing across resets; only the desktop is kept.
    for (auto& w : windows_)
        if (w && w->handle != desktop) w.reset();
}

// The handle must name a live window: Find's result is dereferenced unchecked.
WindowRecord& RecordOf(HWND hwnd) { return *WindowSystem::Get().Find(hwnd); }

bool IsTopLevel(const WindowRecord& w) { return !w.parent; }

HWND TopLevelOf(HWND hwnd) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(hwnd);
    // Returns a null handle if the starting window or any ancestor on the way up is no longer
    // found.
    while (w && w->parent) {
        hwnd = w->parent;
        w = system.Find(hwnd);
    }
    return w ? hwnd : HWND();
}

POINT ClientOriginOnScreen(const WindowRecord& w) {
    // Recurses with ScreenRectOf up the parent chain. Example: a child whose window rectangle
    // starts at (10, 5), in a parent whose client origin is at (200, 150) on screen, starts at
    // (210, 155) on screen.
    RECT r = ScreenRectOf(w);
    return {r.left + w.clientInWindow.left, r.top + w.clientInWindow.top};
}

RECT ScreenRectOf(const WindowRecord& w) {
    RECT r = w.windowRect;
    if (w.parent) {
        auto* parent = WindowSystem::Get().Find(w.parent);
        if (parent) {
            POINT origin = ClientOriginOnScreen(*parent);
            r.left += origin.x;
            r.right += origin.x;
            r.top += origin.y;
            r.bottom += origin.y;
        }
    }
    return r;
}

bool IsShownOnScreen(HWND hwnd) {
    auto& system = WindowSystem::Get();
    // True only when a parentless window is reached with the visible bit set on it and on every
    // window below it; a missing ancestor gives false.
    for (auto* w = system.Find(hwnd); w; w = system.Find(w->parent)) {
        if (!(w->style & 0x10000000)) return false;
        if (!w->parent) return true;
    }
    return false;
}

DWORD Now() { return CurrentHost().Now(); }

}  // namespace plat::detail
