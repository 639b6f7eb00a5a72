#include "platform/win/Host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win/WindowSystem.h"

namespace plat {

namespace {
Host* g_host = nullptr;
}  // namespace

Host& CurrentHost() {
    if (!g_host) {
        // A program error, not a condition to live with: without a host no
        // window could ever be seen, and a silent stand-in would hide that.
        std::fputs("no display host installed: call SetHost before making windows\n", stderr);
        std::abort();
    }
    return *g_host;
}

void SetHost(Host* host) { g_host = host; }

PixelView TopLevelPixels(HWND topLevel) {
    detail::Surface buffer = detail::BackBuffer(topLevel);
    if (!buffer) return {};
    return {buffer.bits, buffer.width, buffer.height, buffer.stride};
}

namespace detail {

void ReportTopLevel(HWND topLevel) {
    auto* w = WindowSystem::Get().Find(topLevel);
    if (!w) return;
    TopLevelState state;
    state.rect = ScreenRectOf(*w);
    bool shown = IsWindowVisible(topLevel);
    state.minimized = shown && IsIconic(topLevel);
    state.visible = shown && !state.minimized;
    // Menus, lists and tips are owned or tool windows: a window manager
    // must neither decorate nor move them.
    state.popup = (w->style & WS_POPUP) && (w->owner || (w->exStyle & WS_EX_TOOLWINDOW));
    state.title = w->text;
    CurrentHost().TopLevelChanged(topLevel, state);
}

}  // namespace detail

}  // namespace plat
