#include "platform/controls/MessageBoxDialog.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/ScopedSelect.h"

namespace plat {

namespace {

constexpr const char* kClassName = "ZeltoMessageBox";
constexpr int kMargin = 11;  // around the content and under the buttons
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;  // between the icon and the text
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kCaptionReserve = 60;  // the caption's close button and padding

MessageBoxDialog* g_active = nullptr;

bool RegisterDialogClass(WNDPROC proc) {
    WNDCLASS existing;
    if (GetClassInfo(kClassName, &existing)) return true;
    WNDCLASS wc;
    wc.lpszClassName = kClassName;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    return RegisterClass(wc) != FALSE;
}

bool IsInputMessage(UINT msg) {
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
           (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK) ||
           (msg >= WM_KEYFIRST && msg <= WM_KEYLAST);
}

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A filled disc of the given radius around the centre of a 32 x 32 cell,
// one horizontal span per row.
void FillDisc(HDC dc, int left, int top, double radius, COLORREF color) {
    const double centre = kIconSize / 2.0;
    for (int y = 0; y < kIconSize; ++y) {
        double dy = y + 0.5 - centre;
        if (std::abs(dy) >= radius) continue;
        double half = std::sqrt(radius * radius - dy * dy);
        int x0 = static_cast<int>(std::lround(centre - half)),
            x1 = static_cast<int>(std::lround(centre + half));
        FillSolid(dc, {left + x0, top + y, left + x1, top + y + 1}, color);
    }
}

// The critical-stop sign: a red disc with a dark rim and a white cross.
void DrawStopIcon(HDC dc, int left, int top) {
    FillDisc(dc, left, top, 16.0, RGB(128, 0, 0));
    FillDisc(dc, left, top, 15.0, RGB(255, 0, 0));
    // Each arm of the cross is a run of 3 x 3 squares along a diagonal.
    for (int i = 0; i <= 11; ++i) {
        FillSolid(dc, {left + 9 + i, top + 9 + i, left + 12 + i, top + 12 + i}, RGB(255, 255, 255));
        FillSolid(dc, {left + 20 - i, top + 9 + i, left + 23 - i, top + 12 + i},
                  RGB(255, 255, 255));
    }
}

// A dotted rectangle, one pixel on and one off, as keyboard focus is shown.
void DrawDottedRect(HDC dc, const RECT& r, COLORREF color) {
    for (int x = r.left; x < r.right; x += 2) {
        SetPixel(dc, x, r.top, color);
        SetPixel(dc, x, r.bottom - 1, color);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        SetPixel(dc, r.left, y, color);
        SetPixel(dc, r.right - 1, y, color);
    }
}

}  // namespace

void InstallMessageBoxDialog() {
    SetMessageBoxImplementation(
        [](const MessageBoxCall& call) { return MessageBoxDialog(call).Run(); });
}

MessageBoxDialog* MessageBoxDialog::Active() {
    return g_active;
}

MessageBoxDialog::MessageBoxDialog(MessageBoxCall call) : call_(std::move(call)) {
    LOGFONT lf;
    lf.lfHeight = -11;
    lf.lfFaceName = "MS Sans Serif";
    font_ = CreateFontIndirect(&lf);
    UINT kind = call_.type & 0x0F;
    if (kind == MB_OKCANCEL)
        buttons_ = {{IDOK, "OK", {}}, {IDCANCEL, "Cancel", {}}};
    else if (kind == MB_YESNO)
        buttons_ = {{IDYES, "&Yes", {}}, {IDNO, "&No", {}}};
    else
        buttons_ = {{IDOK, "OK", {}}};
}

MessageBoxDialog::~MessageBoxDialog() {
    if (IsWindow(hwnd_) && GetWindowLong(hwnd_, GWL_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
        SetWindowLong(hwnd_, GWL_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    if (g_active == this) g_active = outer_;
    DeleteObject(font_);
}

RECT MessageBoxDialog::ButtonRect(int id) const {
    for (const Button& b : buttons_)
        if (b.id == id) return b.rect;
    return {};
}

int MessageBoxDialog::EscapeAnswer() const {
    for (const Button& b : buttons_)
        if (b.id == IDCANCEL) return IDCANCEL;
    return buttons_.size() == 1 ? buttons_.front().id : 0;
}

void MessageBoxDialog::Answer(int id) {
    if (answered_ || id == 0) return;
    answer_ = id;
    answered_ = true;
}

// Sizes the content from the text: the icon at the top-left, the text
// beside it wrapped to at most five eighths of the screen, the buttons
// centred in a row under both.
void MessageBoxDialog::Layout() {
    bool icon = (call_.type & 0xF0) == MB_ICONHAND;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int maxTextWidth =
        std::max(100, screenWidth * 5 / 8 - 2 * kMargin - (icon ? kIconSize + kIconGap : 0));

    // 1. Measure the text, wrapped where it is too wide.
    HDC dc = CreateCompatibleDC(nullptr);
    RECT text{0, 0, maxTextWidth, 0};
    RECT title{0, 0, 0, 0};
    {
        ScopedSelect font(dc, font_);
        DrawText(dc, call_.text.empty() ? " " : call_.text, -1, &text,
                 DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        DrawText(dc, call_.caption.empty() ? " " : call_.caption, -1, &title,
                 DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    }
    DeleteDC(dc);

    // 2. Place the icon and the text; one short line sits level with the
    //    icon's middle.
    int textLeft = kMargin;
    int contentBottom = kMargin;
    if (icon) {
        iconRect_ = {kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
        textLeft = iconRect_.right + kIconGap;
        contentBottom = iconRect_.bottom;
    }
    int textTop = kMargin;
    if (icon && text.bottom < kIconSize) textTop = kMargin + (kIconSize - text.bottom) / 2;
    textRect_ = {textLeft, textTop, textLeft + text.right, textTop + text.bottom};
    contentBottom = std::max<int>(contentBottom, textRect_.bottom);

    // 3. The buttons, and the width that holds everything and the title.
    int count = static_cast<int>(buttons_.size());
    int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    int width = std::max({static_cast<int>(textRect_.right) + kMargin, rowWidth + 2 * kMargin,
                          static_cast<int>(title.right) + kCaptionReserve});
    int buttonTop = contentBottom + kMargin + 4;
    int x = (width - rowWidth) / 2;
    for (Button& b : buttons_) {
        b.rect = {x, buttonTop, x + kButtonWidth, buttonTop + kButtonHeight};
        x += kButtonWidth + kButtonGap;
    }
    clientSize_ = {width, buttonTop + kButtonHeight + kMargin};
}

void MessageBoxDialog::CreateDialogWindow() {
    RegisterDialogClass(&MessageBoxDialog::Procedure);
    hwnd_ = CreateWindowEx(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kClassName, call_.caption,
                           WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, clientSize_.cx, clientSize_.cy,
                           ownerTop_, nullptr, nullptr, this);
}

// Grows the window by its frame so the inside has the laid-out size, and
// centres it over the owner (or the primary screen), kept on that screen.
void MessageBoxDialog::Place() {
    RECT window, client;
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    int width = clientSize_.cx + (window.Width() - client.Width());
    int height = clientSize_.cy + (window.Height() - client.Height());

    RECT screen = GetScreens().front();
    RECT around = screen;
    if (ownerTop_ && IsWindowVisible(ownerTop_)) GetWindowRect(ownerTop_, &around);
    for (const RECT& s : GetScreens()) {
        POINT middle{(around.left + around.right) / 2, (around.top + around.bottom) / 2};
        if (PtInRect(&s, middle)) screen = s;
    }
    int x = around.left + (around.Width() - width) / 2;
    int y = around.top + (around.Height() - height) / 2;
    x = std::max<int>(screen.left, std::min<int>(x, screen.right - width));
    y = std::max<int>(screen.top, std::min<int>(y, screen.bottom - height));
    SetWindowPos(hwnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Only the dialog takes input while it is up; painting, timers and posted
// messages still reach every window.
bool MessageBoxDialog::TakesInput(const MSG& msg) const {
    if (!IsInputMessage(msg.message)) return true;
    return msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd);
}

int MessageBoxDialog::Run() {
    // 1. Lay out, create the window and disable the owner.
    ownerTop_ = call_.owner && IsWindow(call_.owner) ? GetAncestorTopLevel(call_.owner) : HWND();
    // The box may come up while the focus is moving (a note box's LostFocus
    // reports a failed save): this is the window the user moved to, which
    // gets the keyboard back when the box goes.
    HWND focusBefore = GetFocus();
    Layout();
    CreateDialogWindow();
    if (!hwnd_) return EscapeAnswer();
    Place();
    outer_ = g_active;
    g_active = this;
    if (ownerTop_) {
        ownerWasEnabled_ = IsWindowEnabled(ownerTop_) != FALSE;
        EnableWindow(ownerTop_, FALSE);
    }

    // 2. Show it with the focus on the first button.
    ShowWindow(hwnd_, SW_SHOW);
    SetActiveWindow(hwnd_);
    SetFocus(hwnd_);

    // 3. The modal loop, until an answer, WM_QUIT, or no input can come.
    MSG msg;
    while (!answered_ && IsWindow(hwnd_) && TakeModalMessage(&msg, MSGF_DIALOGBOX)) {
        if (!TakesInput(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (!answered_) Answer(EscapeAnswer());
    if (!answered_) answer_ = buttons_.back().id;  // Yes and No: the dismissive one

    // 4. Give the owner back its input before the dialog goes, so the
    //    activation returns to it; then the focus goes back where it was.
    if (ownerTop_ && IsWindow(ownerTop_) && ownerWasEnabled_) EnableWindow(ownerTop_, TRUE);
    if (IsWindow(hwnd_)) {
        SetWindowLong(hwnd_, GWL_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    hwnd_ = nullptr;
    if (ownerTop_ && IsWindow(ownerTop_) && IsWindowVisible(ownerTop_)) SetActiveWindow(ownerTop_);
    if (IsWindow(focusBefore) && IsWindowVisible(focusBefore) &&
        GetAncestorTopLevel(focusBefore) == GetActiveWindow())
        SetFocus(focusBefore);
    if (g_active == this) g_active = outer_;
    return answer_;
}

LRESULT MessageBoxDialog::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        SetWindowLong(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* dialog = reinterpret_cast<MessageBoxDialog*>(GetWindowLong(hwnd, GWL_USERDATA));
    if (!dialog) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (!dialog->hwnd_) dialog->hwnd_ = hwnd;
    return dialog->HandleMessage(msg, wParam, lParam);
}

int MessageBoxDialog::ButtonAt(POINT clientPoint) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (PtInRect(&buttons_[i].rect, clientPoint)) return static_cast<int>(i);
    return -1;
}

LRESULT MessageBoxDialog::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd_, &ps);
            Paint(dc);
            EndPaint(hwnd_, &ps);
            return 0;
        }
        case WM_KEYDOWN: {
            int vk = static_cast<int>(wParam);
            size_t count = buttons_.size();
            if (vk == VK_RETURN || vk == VK_SPACE) {
                Answer(buttons_[focused_].id);
            } else if (vk == VK_ESCAPE) {
                Answer(EscapeAnswer());
            } else if (vk == VK_LEFT || vk == VK_UP || vk == VK_RIGHT || vk == VK_DOWN ||
                       vk == VK_TAB) {
                bool back = vk == VK_LEFT || vk == VK_UP ||
                            (vk == VK_TAB && (GetKeyState(VK_SHIFT) & 0x8000));
                focused_ = (focused_ + (back ? count - 1 : 1)) % count;
                InvalidateRect(hwnd_, nullptr, FALSE);
            }
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            int at = ButtonAt(point);
            if (at < 0) return 0;
            pressed_ = at;
            pressedInside_ = true;
            focused_ = static_cast<size_t>(at);
            SetCapture(hwnd_);
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (pressed_ >= 0) {
                bool inside = ButtonAt(point) == pressed_;
                if (inside != pressedInside_) {
                    pressedInside_ = inside;
                    InvalidateRect(hwnd_, &buttons_[pressed_].rect, FALSE);
                }
            }
            return 0;
        case WM_LBUTTONUP: {
            int released = pressed_;
            bool inside = released >= 0 && ButtonAt(point) == released;
            pressed_ = -1;
            if (GetCapture() == hwnd_) ReleaseCapture();
            InvalidateRect(hwnd_, nullptr, FALSE);
            if (inside) Answer(buttons_[released].id);
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (pressed_ >= 0) {
                pressed_ = -1;
                InvalidateRect(hwnd_, nullptr, FALSE);
            }
            return 0;
        case WM_CLOSE:
            // The caption's close button and Alt+F4 count as Esc; the window
            // itself goes when the loop ends.
            Answer(EscapeAnswer());
            return 0;
        default:
            break;
    }
    return DefWindowProc(hwnd_, msg, wParam, lParam);
}

void MessageBoxDialog::Paint(HDC dc) {
    RECT client;
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (!IsRectEmpty(&iconRect_)) DrawStopIcon(dc, iconRect_.left, iconRect_.top);

    ScopedSelect font(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT text = textRect_;
    DrawText(dc, call_.text, -1, &text, DT_WORDBREAK | DT_NOPREFIX);
    for (size_t i = 0; i < buttons_.size(); ++i) PaintButton(dc, i);
}

// A push button; the focused one is the default: a black frame around it
// and a dotted focus mark inside.
void MessageBoxDialog::PaintButton(HDC dc, size_t index) {
    const Button& b = buttons_[index];
    RECT face = b.rect;
    bool isDefault = index == focused_;
    bool pushed = pressed_ == static_cast<int>(index) && pressedInside_;
    if (isDefault) {
        FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&face, -1, -1);
    }
    if (pushed) {
        // A pressed default button is drawn flat: a shadow line inside the frame.
        FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
    RECT label = face;
    if (pushed) OffsetRect(&label, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawText(dc, b.caption, -1, &label, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (isDefault) {
        RECT focus = face;
        InflateRect(&focus, -3, -3);
        DrawDottedRect(dc, focus, GetSysColor(COLOR_BTNTEXT));
    }
}

}  // namespace plat
