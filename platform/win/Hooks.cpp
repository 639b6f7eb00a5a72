// Thread hooks: the keyboard hook sees key messages as they leave the queue,
// the message-filter hook sees messages inside modal loops.
#include <algorithm>

#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

using detail::Hook;
using detail::WindowSystem;

namespace {

// The hook after `after` in the chain of the same kind (newest first).
const Hook* NextHook(int kind, HHOOK after) {
    auto& hooks = WindowSystem::Get().hooks;
    bool passed = !after;
    for (const Hook& h : hooks) {
        if (h.kind != kind) continue;
        if (passed) return &h;
        if (h.handle == after) passed = true;
    }
    return nullptr;
}

}  // namespace

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE /*module*/, DWORD threadId) {
    if (!proc || (idHook != WH_KEYBOARD && idHook != WH_MSGFILTER)) return nullptr;
    if (threadId != 0 && threadId != GetCurrentThreadId()) return nullptr;
    auto& system = WindowSystem::Get();
    HHOOK handle(system.nextHookHandle++);
    system.hooks.insert(system.hooks.begin(), Hook{handle, idHook, proc});
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& hooks = WindowSystem::Get().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end()) return FALSE;
    hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    auto& hooks = WindowSystem::Get().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end()) return 0;
    const Hook* next = NextHook(it->kind, hook);
    if (!next) return 0;
    HOOKPROC proc = next->proc;  // the chain may change during the call
    return proc(code, wParam, lParam);
}

BOOL CallMsgFilter(MSG* msg, int code) {
    return detail::CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) ? TRUE : FALSE;
}

namespace detail {

LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam) {
    const Hook* first = NextHook(kind, nullptr);
    if (!first) return 0;
    HOOKPROC proc = first->proc;
    return proc(code, wParam, lParam);
}

}  // namespace detail
}  // namespace plat
