// What a window does with a message its own procedure leaves alone.
#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/shell/Utf8.h"
#include "platform/win/Host.h"
#include "platform/win/DefaultFrame.h"
#include "platform/win/MenuBar.h"
#include "platform/win/MenuTracker.h"
#include "platform/win/Menus.h"
#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

using detail::WindowRecord;
using detail::WindowSystem;

namespace {

// Copies the whole characters that fit in maxCount - 1 bytes, then a NUL.
LRESULT CopyText(const std::string& text, WPARAM maxCount, char* buffer) {
    if (!buffer || maxCount == 0) return 0;
    const std::string_view fits = utf8::TruncateBytes(text, static_cast<size_t>(maxCount) - 1);
    std::memcpy(buffer, fits.data(), fits.size());
    buffer[fits.size()] = '\0';
    return static_cast<LRESULT>(fits.size());
}

void ClampToTrackSize(HWND hwnd, WINDOWPOS& pos) {
    auto screens = GetScreens();
    RECT screen = screens.empty() ? RECT{0, 0, 1024, 768} : screens.front();
    int frame = GetSystemMetrics(SM_CXFRAME);
    MINMAXINFO info;
    info.ptMaxSize = {screen.Width() + 2 * frame, screen.Height() + 2 * frame};
    info.ptMaxPosition = {-frame, -frame};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    info.ptMaxTrackSize = {GetSystemMetrics(SM_CXVIRTUALSCREEN) + 2 * frame,
                           GetSystemMetrics(SM_CYVIRTUALSCREEN) + 2 * frame};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    pos.cx = std::clamp<int>(pos.cx, info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
    pos.cy = std::clamp<int>(pos.cy, info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
}

bool IsAltKey(WPARAM vk) {
    return vk == static_cast<WPARAM>(VK_MENU) || vk == static_cast<WPARAM>(VK_LMENU) ||
           vk == static_cast<WPARAM>(VK_RMENU);
}

// The top-level window where Alt went down with no other key since: its
// release then opens the menu bar.
HWND g_altAlone;

CursorShape ShapeForHit(LRESULT hit) {
    switch (hit) {
        case HTLEFT: case HTRIGHT: return CursorShape::SizeWE;
        case HTTOP: case HTBOTTOM: return CursorShape::SizeNS;
        case HTTOPLEFT: case HTBOTTOMRIGHT: return CursorShape::SizeNWSE;
        case HTTOPRIGHT: case HTBOTTOMLEFT: return CursorShape::SizeNESW;
        default: return CursorShape::Arrow;
    }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& system = WindowSystem::Get();
    WindowRecord* w = system.Find(hwnd);
    if (!w) return 0;
    switch (msg) {
        case WM_NCCREATE: return TRUE;

        case WM_NCCALCSIZE:
            if (wParam) {
                auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
                params->rgrc[0] = detail::DefaultClientArea(*w, params->rgrc[0]);
            } else {
                auto* rect = reinterpret_cast<RECT*>(lParam);
                *rect = detail::DefaultClientArea(*w, *rect);
            }
            return 0;

        case WM_NCHITTEST:
            return DefaultFrameHitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});

        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            w->text = text ? text : "";
            if ((w->style & WS_CAPTION) == WS_CAPTION) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
            return TRUE;
        }
        case WM_GETTEXT: return CopyText(w->text, wParam, reinterpret_cast<char*>(lParam));
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());

        case WM_WINDOWPOSCHANGING: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            if (!w->parent && (w->style & WS_THICKFRAME) && !(pos->flags & SWP_NOSIZE) &&
                w->showState == detail::ShowState::Normal)
                ClampToTrackSize(hwnd, *pos);
            return 0;
        }
        case WM_WINDOWPOSCHANGED: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            if (!(pos->flags & SWP_NOCLIENTMOVE) && w->showState != detail::ShowState::Minimized) {
                POINT origin{w->windowRect.left + w->clientInWindow.left, w->windowRect.top + w->clientInWindow.top};
                SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
            }
            if (!(pos->flags & SWP_NOCLIENTSIZE) && (w = system.Find(hwnd))) {
                WPARAM kind = w->showState == detail::ShowState::Maximized   ? SIZE_MAXIMIZED
                              : w->showState == detail::ShowState::Minimized ? SIZE_MINIMIZED
                                                                             : SIZE_RESTORED;
                SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(w->clientInWindow.Width(), w->clientInWindow.Height()));
            }
            return 0;
        }

        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
                HWND focus = GetFocus();
                if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
            }
            return 0;
        case WM_NCACTIVATE:
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
            return TRUE;
        case WM_MOUSEACTIVATE:
            if (w->parent) {
                if (LRESULT answer = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return answer;
            }
            return MA_ACTIVATE;

        case WM_SETCURSOR: {
            // The parent may claim the pointer first.
            if (w->parent && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
            LRESULT hit = static_cast<SHORT>(LOWORD(lParam));
            if (hit == HTERROR) return FALSE;
            if (hit == HTCLIENT) {
                HCURSOR cursor = w->windowClass->info.hCursor;
                if (cursor) SetCursor(cursor);
                return cursor ? TRUE : FALSE;
            }
            CurrentHost().SetCursorShape(ShapeForHit(hit));
            return FALSE;
        }
        case WM_MOUSEWHEEL:
            return w->parent ? SendMessage(w->parent, msg, wParam, lParam) : 0;

        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
                case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
                case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
                case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
                case SC_MOUSEMENU:
                    detail::MenuBar::TrackMouse(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
                    break;
                case SC_KEYMENU: detail::MenuBar::TrackKeyboard(hwnd, static_cast<char32_t>(lParam)); break;
                default: break;
            }
            return 0;

        // The keyboard's way into the menu bar: Alt pressed and released
        // alone, F10, or Alt with a title's access key. A child's keys go to
        // its top-level window, which holds the menu.
        case WM_SYSKEYDOWN: {
            HWND top = detail::TopLevelOf(hwnd);
            // A held Alt repeats; it is still alone.
            if (!IsAltKey(wParam))
                g_altAlone = nullptr;
            else if (!(lParam & KF_REPEAT_BIT))
                g_altAlone = top;
            if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & KF_ALTDOWN_BIT))
                PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        }
        case WM_KEYDOWN:
            g_altAlone = nullptr;
            return 0;
        case WM_SYSKEYUP:
        case WM_KEYUP: {
            HWND top = detail::TopLevelOf(hwnd);
            bool altTapped = IsAltKey(wParam) && g_altAlone == top;
            bool f10 = msg == WM_SYSKEYUP && wParam == static_cast<WPARAM>(VK_F10) &&
                       !(GetKeyState(VK_SHIFT) & 0x8000);
            if (IsAltKey(wParam)) g_altAlone = nullptr;
            if (altTapped || f10) SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
            return 0;
        }
        case WM_SYSCHAR:
            g_altAlone = nullptr;
            // Enter, Escape and the like with Alt name no title.
            if ((lParam & KF_ALTDOWN_BIT) && wParam >= 0x20)
                SendMessage(detail::TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
            return 0;
        case WM_CANCELMODE:
            if (GetCapture() == hwnd) ReleaseCapture();
            // The menu the window owns closes too.
            if (auto* tracker = detail::MenuTracker::Active();
                tracker && (tracker->Owner() == hwnd || detail::TopLevelOf(tracker->Owner()) == hwnd))
                EndMenu();
            return 0;

        case WM_NCMOUSEMOVE:
            detail::MenuBar::PointerMoved(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                                          static_cast<LRESULT>(wParam));
            return 0;

        case WM_NCPAINT:
            detail::PaintDefaultFrame(hwnd);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: return detail::EraseWithClassBrush(hwnd, HDC(static_cast<int32_t>(wParam))) ? 1 : 0;

        case WM_NCLBUTTONDOWN:
            switch (static_cast<LRESULT>(wParam)) {
                case HTCAPTION: detail::DragByCaption(hwnd); break;
                case HTMENU: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU, lParam); break;
                case HTCLOSE:
                case HTMINBUTTON:
                case HTMAXBUTTON: detail::TrackDefaultFrameButton(hwnd, static_cast<LRESULT>(wParam)); break;
                default: break;
            }
            return 0;
        case WM_NCLBUTTONDBLCLK:
            // A quick second press on a caption button or a menu title is
            // just another press.
            if (wParam == static_cast<WPARAM>(HTCLOSE) || wParam == static_cast<WPARAM>(HTMINBUTTON) ||
                wParam == static_cast<WPARAM>(HTMAXBUTTON) || wParam == static_cast<WPARAM>(HTMENU))
                return DefWindowProc(hwnd, WM_NCLBUTTONDOWN, wParam, lParam);
            if (static_cast<LRESULT>(wParam) == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
                SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
            else if (static_cast<LRESULT>(wParam) == HTSYSMENU)
                SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
            return 0;

        default: return 0;
    }
}

}  // namespace plat
