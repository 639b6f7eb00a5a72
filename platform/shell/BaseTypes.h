// The scalar types, handles, points, sizes and rectangles every layer of the
// platform shares; the window structures build on them in win/WinTypes.h.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace plat {

using BOOL = int;
using UINT = uint32_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using LONG = int32_t;
using SHORT = int16_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using COLORREF = uint32_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// A handle is a small positive number, distinct per kind, never reused.
// Window properties are named from handles in decimal, so they fit an int32.
template <class Tag>
struct Handle {
    int32_t value = 0;

    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    constexpr explicit Handle(int32_t v) : value(v) {}

    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(Handle, Handle) = default;
    friend constexpr auto operator<=>(Handle, Handle) = default;
};

using HWND = Handle<struct HwndTag>;
using HMENU = Handle<struct HmenuTag>;
using HHOOK = Handle<struct HhookTag>;
using HINSTANCE = Handle<struct HinstanceTag>;
using HCURSOR = Handle<struct HcursorTag>;
using HBRUSH = Handle<struct HbrushTag>;
using HRGN = Handle<struct HrgnTag>;

// Handles travel in message parameters as plain numbers.
inline WPARAM ToWParam(HWND h) { return static_cast<WPARAM>(static_cast<uint32_t>(h.value)); }
inline LPARAM ToLParam(HWND h) { return static_cast<LPARAM>(h.value); }
inline HWND HwndFromParam(intptr_t v) { return HWND(static_cast<int32_t>(v)); }

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);

struct POINT {
    LONG x = 0;
    LONG y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    friend bool operator==(const RECT&, const RECT&) = default;
};

// Two 16-bit halves packed into one message parameter, and back.
inline constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
inline constexpr int GET_X_LPARAM(LPARAM v) { return static_cast<SHORT>(LOWORD(v)); }
inline constexpr int GET_Y_LPARAM(LPARAM v) { return static_cast<SHORT>(HIWORD(v)); }
inline constexpr SHORT GET_WHEEL_DELTA_WPARAM(WPARAM v) { return static_cast<SHORT>(HIWORD(v)); }
inline constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>(static_cast<int32_t>((static_cast<uint32_t>(lo) & 0xFFFF) |
                                                    (static_cast<uint32_t>(hi) << 16)));
}
inline constexpr WPARAM MAKEWPARAM(int lo, int hi) {
    return static_cast<WPARAM>((static_cast<uint32_t>(lo) & 0xFFFF) | (static_cast<uint32_t>(hi) << 16));
}

}  // namespace plat

template <class Tag>
struct std::hash<plat::Handle<Tag>> {
    size_t operator()(plat::Handle<Tag> h) const noexcept { return std::hash<int32_t>()(h.value); }
};
