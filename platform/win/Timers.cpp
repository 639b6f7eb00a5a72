// Timers: window timers deliver WM_TIMER, callback timers call their
// procedure through DispatchMessage. Both run on the host's clock.
#include <algorithm>

#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

using detail::Timer;
using detail::WindowSystem;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    auto& system = WindowSystem::Get();
    if (hwnd && !IsWindow(hwnd)) return 0;
    if (system.refuseTimers) return 0;
    elapse = std::max(elapse, USER_TIMER_MINIMUM);
    // A window timer is named by its window and id; a timer without a window
    // gets a fresh id from the system unless it names one of its own.
    if (!hwnd && (id == 0 || std::none_of(system.timers.begin(), system.timers.end(), [&](const Timer& t) {
                      return !t.hwnd && t.id == id;
                  })))
        id = ++system.nextTimerId;
    DWORD due = detail::Now() + elapse;
    for (Timer& t : system.timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.elapse = elapse;
            t.proc = proc;
            t.due = due;
            return hwnd ? (id ? id : 1) : id;
        }
    }
    system.timers.push_back(Timer{hwnd, id, elapse, proc, due});
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = WindowSystem::Get().timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end()) return FALSE;
    timers.erase(it);
    return TRUE;
}

DWORD GetTickCount() { return detail::Now(); }

namespace detail {

bool TakeDueTimer(MSG* msg, HWND filter, UINT min, UINT max, bool remove) {
    if (!(min == 0 && max == 0) && !(WM_TIMER >= min && WM_TIMER <= max)) return false;
    auto& system = WindowSystem::Get();
    DWORD now = Now();
    Timer* earliest = nullptr;
    for (Timer& t : system.timers) {
        if (static_cast<int32_t>(now - t.due) < 0) continue;
        if (filter && t.hwnd != filter) continue;
        if (!earliest || static_cast<int32_t>(t.due - earliest->due) < 0) earliest = &t;
    }
    if (!earliest) return false;
    *msg = MSG{earliest->hwnd, WM_TIMER, earliest->id,
               reinterpret_cast<LPARAM>(earliest->proc), now, system.cursor};
    // One WM_TIMER per expiry: the next one is an interval from now.
    if (remove) earliest->due = now + earliest->elapse;
    return true;
}

int MillisecondsToNextTimer() {
    auto& system = WindowSystem::Get();
    if (system.timers.empty()) return -1;
    DWORD now = Now();
    int best = -1;
    for (const Timer& t : system.timers) {
        int wait = std::max(0, static_cast<int32_t>(t.due - now));
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

void KillTimersOf(HWND hwnd) {
    std::erase_if(WindowSystem::Get().timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace detail
}  // namespace plat
