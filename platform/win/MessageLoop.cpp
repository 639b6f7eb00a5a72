// Sending, posting and taking messages; the loop and its re-entrant pump.
#include <algorithm>

#include "platform/win/Host.h"
#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

using detail::WindowSystem;

namespace {

bool Accepts(HWND filter, UINT min, UINT max, const MSG& m) {
    if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
    if (min == 0 && max == 0) return true;
    return m.message >= min && m.message <= max;
}

bool TakePosted(MSG* msg, HWND filter, UINT min, UINT max, bool remove) {
    auto& posted = WindowSystem::Get().posted;
    for (auto it = posted.begin(); it != posted.end();) {
        // Messages for windows destroyed since they were posted are dropped.
        if (it->hwnd && !IsWindow(it->hwnd)) {
            it = posted.erase(it);
            continue;
        }
        if (Accepts(filter, min, max, *it)) {
            *msg = *it;
            if (remove) posted.erase(it);
            return true;
        }
        ++it;
    }
    return false;
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& system = WindowSystem::Get();
    return MSG{hwnd, message, wParam, lParam, detail::Now(), system.cursor};
}

bool PaintAccepted(UINT min, UINT max) {
    return (min == 0 && max == 0) || (WM_PAINT >= min && WM_PAINT <= max);
}

bool AnythingPending() {
    auto& system = WindowSystem::Get();
    return !system.posted.empty() || !system.inputMessages.empty() || !system.rawInput.empty() ||
           system.quitPosted || detail::AnyPaintPending() || detail::MillisecondsToNextTimer() == 0;
}

}  // namespace

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT CallWindowProc(LONG_PTR proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProc(reinterpret_cast<WNDPROC>(proc), hwnd, msg, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& system = WindowSystem::Get();
    // The record stays alive until the procedure returns, even when the
    // procedure destroys its own window.
    auto keep = system.Hold(hwnd);
    if (!keep || !keep->proc) return 0;
    ++system.sendDepth;
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{system.sendDepth};
    return keep->proc(hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !IsWindow(hwnd)) return FALSE;
    WindowSystem::Get().posted.push_back(MakeMessage(hwnd, msg, wParam, lParam));
    return TRUE;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (threadId != GetCurrentThreadId()) return FALSE;
    return PostMessage(nullptr, msg, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    auto& system = WindowSystem::Get();
    system.quitPosted = true;
    system.quitCode = exitCode;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    auto& system = WindowSystem::Get();
    bool remove = (removeFlags & PM_REMOVE) != 0;
    MSG found;
    bool got = false;
    // Posted messages first, then the quit request, then input, then
    // painting, then timers.
    for (int round = 0; round < 2 && !got; ++round) {
        if (TakePosted(&found, hwnd, filterMin, filterMax, remove)) {
            got = true;
        } else if (system.quitPosted) {
            found = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(system.quitCode), 0);
            if (remove) system.quitPosted = false;
            got = true;
        } else if (detail::TakeInputMessage(&found, hwnd, filterMin, filterMax, remove)) {
            got = true;
        } else if (round == 0 && PaintAccepted(filterMin, filterMax) && detail::AnyPaintPending()) {
            // Painting sends its messages directly; what the painters posted
            // is looked at once more.
            detail::PaintPendingWindows();
        } else {
            got = detail::TakeDueTimer(&found, hwnd, filterMin, filterMax, remove);
            break;
        }
    }
    if (!got) return FALSE;
    if (msg) *msg = found;
    if (remove) system.lastMessageTime = found.time;
    return TRUE;
}

int GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    for (;;) {
        MSG found;
        if (PeekMessage(&found, hwnd, filterMin, filterMax, PM_REMOVE)) {
            if (msg) *msg = found;
            return found.message == WM_QUIT ? 0 : 1;
        }
        if (!WaitMessage()) return -1;
    }
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    auto& keys = WindowSystem::Get().syncKeys;
    int vk = static_cast<int>(msg->wParam);
    bool ctrl = keys[VK_CONTROL], alt = keys[VK_MENU];
    // Printable characters arrive as text input; the keys below make their
    // control characters here.
    int ch = 0;
    switch (vk) {
        case VK_RETURN: ch = '\r'; break;
        case VK_BACK: ch = 8; break;
        case VK_TAB: ch = '\t'; break;
        case VK_ESCAPE: ch = 27; break;
        default:
            if (vk >= 'A' && vk <= 'Z') {
                if (alt && !ctrl) ch = vk - 'A' + 'a';
                else if (ctrl && !alt) ch = vk - 'A' + 1;
            } else if (vk >= '0' && vk <= '9' && alt && !ctrl) {
                ch = vk;
            }
    }
    if (ch == 0) return FALSE;
    UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    auto& input = WindowSystem::Get().inputMessages;
    input.push_front(MSG{msg->hwnd, charMessage, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WaitMessage() {
    if (AnythingPending()) return TRUE;
    detail::PresentPending();
    if (!CurrentHost().WaitForInput(detail::MillisecondsToNextTimer())) return AnythingPending();
    return TRUE;
}

bool TakeModalMessage(MSG* msg, int filterCode) {
    for (;;) {
        if (!PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!WaitMessage()) return false;
            continue;
        }
        if (msg->message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg->wParam));
            return false;
        }
        if (!CallMsgFilter(msg, filterCode)) return true;
    }
}

bool PumpMessages() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Leave it for the outermost loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    detail::PresentPending();
    return true;
}

DWORD GetMessageTime() { return WindowSystem::Get().lastMessageTime; }

BOOL InSendMessage() { return FALSE; }

}  // namespace plat
