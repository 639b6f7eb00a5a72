// The window services: windows and their procedures, messages and the loop,
// properties, focus and activation, capture, input state, timers, hooks,
// invalidation, system metrics, message boxes and ending the program.
//
// Everything runs on the one user-interface thread.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"

namespace plat {

// The DCs of windows: over a window's part of its top-level back buffer.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase = FALSE;
    RECT rcPaint;
};
HDC GetDC(HWND hwnd);        // the client area; nullptr: the screen
HDC GetWindowDC(HWND hwnd);  // the whole window, frame included
int ReleaseDC(HWND hwnd, HDC dc);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HWND WindowFromDC(HDC dc);
// HORZRES and VERTRES answer from the screen.
int GetDeviceCaps(HDC dc, int index);
// The default frame's caption: gradient and title.
BOOL DrawCaption(HWND hwnd, HDC dc, const RECT* rect, UINT flags);

// Window classes and windows.
BOOL RegisterClass(const WNDCLASS& wc);
BOOL UnregisterClass(const std::string& className);
BOOL GetClassInfo(const std::string& className, WNDCLASS* wc);
HWND CreateWindowEx(DWORD exStyle, const std::string& className, const std::string& windowName,
                    DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                    HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetAncestorTopLevel(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND FindWindowEx(HWND parent, HWND childAfter, const std::string& className,
                  const std::string& windowName);
int GetClassName(HWND hwnd, char* buffer, int maxCount);
std::string GetClassName(HWND hwnd);
HWND GetDesktopWindow();
// Children of a window (or the top-level windows for nullptr), bottom of the
// z-order first, which for controls is creation order.
std::vector<HWND> GetChildWindows(HWND parent);

// Window data.
LONG_PTR GetWindowLong(HWND hwnd, int index);
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value);
int GetWindowText(HWND hwnd, char* buffer, int maxCount);
std::string GetWindowText(HWND hwnd);
int GetWindowTextLength(HWND hwnd);
BOOL SetWindowText(HWND hwnd, const std::string& text);
int GetDlgCtrlID(HWND hwnd);

// Visibility and state.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

// Geometry. Window rectangles are in screen coordinates; client rectangles
// start at 0, 0.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL ScreenToClient(HWND hwnd, POINT* point);
BOOL ClientToScreen(HWND hwnd, POINT* point);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
HWND WindowFromPoint(POINT screenPoint);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);

// Procedures and messages.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(LONG_PTR proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// 1 for a message, 0 for WM_QUIT, -1 when no message can ever arrive (a host
// without input, such as the headless one in tests).
int GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Waits until input may be pending or a timer is due. FALSE when nothing can
// ever arrive: a modal loop then gives up instead of hanging.
BOOL WaitMessage();
// Runs every pending message (posted, input, painting, due timers) and
// returns; re-entrant, so modal loops are plain loops around it. Returns
// false once WM_QUIT has been seen (it stays posted for the outer loop).
bool PumpMessages();
// The next message for a modal loop (a dialog, a drag on the frame): waits
// for one and skips those a message-filter hook of `filterCode` (MSGF_*)
// takes. False when the loop must end: WM_QUIT came (it is posted again for
// the outer loop) or no input can ever arrive.
bool TakeModalMessage(MSG* msg, int filterCode);
DWORD GetMessageTime();
BOOL InSendMessage();

// Window properties.
BOOL SetProp(HWND hwnd, const std::string& name, LONG_PTR value);
LONG_PTR GetProp(HWND hwnd, const std::string& name);
LONG_PTR RemoveProp(HWND hwnd, const std::string& name);
// Every property the window holds, sorted by name.
std::vector<std::pair<std::string, LONG_PTR>> EnumProps(HWND hwnd);

// Process identity.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();

// Focus, activation, capture.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Input state.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
SHORT GetAsyncKeyState(int vk);
SHORT GetKeyState(int vk);
void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, UINT_PTR extraInfo);
UINT GetDoubleClickTime();

// Clipboard text (UTF-8).
std::string GetClipboardText();
BOOL SetClipboardText(const std::string& text);

// Cursors: the system's shapes by their ids.
inline constexpr int IDC_ARROW = 32512;
inline constexpr int IDC_IBEAM = 32513;
inline constexpr int IDC_WAIT = 32514;
inline constexpr int IDC_CROSS = 32515;
inline constexpr int IDC_SIZENWSE = 32642;
inline constexpr int IDC_SIZENESW = 32643;
inline constexpr int IDC_SIZEWE = 32644;
inline constexpr int IDC_SIZENS = 32645;
inline constexpr int IDC_SIZEALL = 32646;
inline constexpr int IDC_NO = 32648;
inline constexpr int IDC_HAND = 32649;
HCURSOR LoadCursor(HINSTANCE instance, int id);
// A cursor from a bitmap (a GDI bitmap handle's value) with its hot spot;
// pixels of the transparent colour (-1: none) are see-through.
HCURSOR CreateCursorFromBitmap(int32_t bitmap, int hotX, int hotY, int32_t transparentColor);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// Timers.
// Intervals below USER_TIMER_MINIMUM (10 ms) are raised to it. Returns 0 when
// the system refuses a timer.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
DWORD GetTickCount();

// Hooks.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// Modal loops hand each message to the message-filter hooks with their code;
// TRUE means a hook took it.
BOOL CallMsgFilter(MSG* msg, int code);

// Invalidation. Rectangles are in client coordinates.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);

// System metrics.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_CXMIN = 28;
inline constexpr int SM_CYMIN = 29;
inline constexpr int SM_CXSIZE = 30;
inline constexpr int SM_CYSIZE = 31;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXFIXEDFRAME = SM_CXDLGFRAME;
inline constexpr int SM_CYFIXEDFRAME = SM_CYDLGFRAME;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
inline constexpr int SM_CYSMCAPTION = 51;
inline constexpr int SM_CXSMSIZE = 52;
inline constexpr int SM_CYSMSIZE = 53;
inline constexpr int SM_CXMENUSIZE = 54;
inline constexpr int SM_CYMENUSIZE = 55;
inline constexpr int SM_CXMENUCHECK = 71;
inline constexpr int SM_CYMENUCHECK = 72;
inline constexpr int SM_XVIRTUALSCREEN = 76;
inline constexpr int SM_YVIRTUALSCREEN = 77;
inline constexpr int SM_CXVIRTUALSCREEN = 78;
inline constexpr int SM_CYVIRTUALSCREEN = 79;
inline constexpr int SM_CMONITORS = 80;
int GetSystemMetrics(int index);
// The rectangles of the screens, the primary one first.
std::vector<RECT> GetScreens();

// Message boxes: modal, answered with IDOK and the like.
int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);
struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type = 0;
};
// The controls layer installs the drawn dialog here; until then a message
// box is written to standard error and answered with IDOK.
void SetMessageBoxImplementation(std::function<int(const MessageBoxCall&)> implementation);

// Ends the program at once, without unwinding.
void EndProgramNow(int exitCode);

}  // namespace plat
