#include "platform/controls/TextBox.h"

#include <algorithm>
#include <cstring>

#include "platform/forms/App.h"
#include "platform/gdi/ScopedDCState.h"
#include "platform/gdi/ScopedSelect.h"
#include "platform/shell/Utf8.h"

namespace plat {

namespace {

// Room between the client edge and the text.
constexpr int kMarginX = 2;
constexpr int kMarginY = 1;

int ShiftState() {
    int shift = 0;
    if (GetKeyState(VK_SHIFT) & 0x8000) shift |= 1;
    if (GetKeyState(VK_CONTROL) & 0x8000) shift |= 2;
    if (GetKeyState(VK_MENU) & 0x8000) shift |= 4;
    return shift;
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

TextBox::TextBox(Container* parent, std::string name)
    : WindowedControl(parent, "TextBox", std::move(name), WS_TABSTOP, WS_EX_CLIENTEDGE) {
    SetBackColor(kSysWindow);
    SetForeColor(kSysWindowText);
}

std::string TextBox::Text() const { return utf8::Encode(text_); }

void TextBox::SetText(const std::string& text) {
    std::u32string decoded = utf8::Decode(text);
    anchor_ = caret_ = 0;
    scrollX_ = 0;
    Repaint();
    if (decoded == text_) return;
    text_ = std::move(decoded);
    edges_.clear();
    RaiseChange();
}

int TextBox::SelStart() const { return std::min(anchor_, caret_); }

void TextBox::SetSelStart(int start) { MoveCaret(start, Extend::No); }

int TextBox::SelLength() const { return std::abs(caret_ - anchor_); }

void TextBox::SetSelLength(int length) {
    int start = SelStart();
    anchor_ = start;
    MoveCaret(start + std::max(length, 0), Extend::Yes);
}

std::string TextBox::SelText() const {
    return utf8::Encode(std::u32string_view(text_).substr(SelStart(), SelLength()));
}

void TextBox::SetSelText(const std::string& text) { ReplaceSelection(utf8::Decode(text), false); }

void TextBox::SetBorderStyle(int style) {
    borderStyle_ = style == kBorderNone ? kBorderNone : kBorderFixedSingle;
    LONG_PTR ex = GetWindowLong(hWnd(), GWL_EXSTYLE);
    ex = borderStyle_ == kBorderNone ? (ex & ~LONG_PTR(WS_EX_CLIENTEDGE)) : (ex | WS_EX_CLIENTEDGE);
    SetWindowLong(hWnd(), GWL_EXSTYLE, ex);
    // The client area grows or shrinks by the border.
    SetWindowPos(hWnd(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT TextBox::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND: return 1;  // WM_PAINT covers the whole client area
        case WM_SIZE: ScrollCaretIntoView(); break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The caret and the selection show only while the box has the focus.
            Repaint();
            break;
        case WM_KEYDOWN:
            if (wParam == static_cast<WPARAM>(VK_TAB)) break;  // the form moves the focus
            OnKeyDown(static_cast<int>(wParam));
            return 0;
        case WM_KEYUP:
            if (KeyUp) KeyUp(static_cast<int>(wParam), ShiftState());
            return 0;
        case WM_CHAR: OnChar(static_cast<char32_t>(wParam)); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (!alive_.Survives([&] { OnButtonDown(p, msg == WM_LBUTTONDBLCLK); })) return 0;
            break;
        }
        case WM_MOUSEMOVE:
            if (dragging_) OnDrag(p);
            break;
        case WM_LBUTTONUP:
            if (dragging_) {
                dragging_ = false;
                if (GetCapture() == hWnd()) ReleaseCapture();
            }
            break;
        case WM_CAPTURECHANGED: dragging_ = false; return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT && Screen::MousePointer() == vbDefault && MousePointer() == vbDefault) {
                SetCursor(LoadCursor(nullptr, IDC_IBEAM));
                return TRUE;
            }
            break;
        case WM_SETTEXT: SetText(lParam ? reinterpret_cast<const char*>(lParam) : ""); return TRUE;
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(Text().size());
        case WM_GETTEXT: {
            if (wParam == 0 || !lParam) return 0;
            std::string text = Text();
            size_t count = std::min(text.size(), static_cast<size_t>(wParam) - 1);
            std::memcpy(reinterpret_cast<char*>(lParam), text.data(), count);
            reinterpret_cast<char*>(lParam)[count] = '\0';
            return static_cast<LRESULT>(count);
        }
        default: break;
    }
    return WindowedControl::HandleMessage(msg, wParam, lParam);
}

void TextBox::EnabledChanged() {
    WindowedControl::EnabledChanged();
    Repaint();
}

void TextBox::AppearanceChanged() {
    edges_.clear();  // the font may have changed
    WindowedControl::AppearanceChanged();
    ScrollCaretIntoView();
}

bool TextBox::OnKeyDown(int keyCode) {
    swallowBackspace_ = false;
    // 1. KeyDown sees the key first; it may cancel it or destroy the box.
    int code = keyCode;
    int shift = ShiftState();
    if (!alive_.Raise(KeyDown, code, shift)) return true;
    if (code == 0) {
        // Backspace acts on the character message that follows its key.
        swallowBackspace_ = keyCode == VK_BACK;
        return true;
    }
    // 2. The box's own keys.
    return ActOnKey(code, shift);
}

bool TextBox::ActOnKey(int keyCode, int shift) {
    Extend extend = (shift & 1) ? Extend::Yes : Extend::No;
    bool ctrl = (shift & 6) == 2;
    bool hasSelection = anchor_ != caret_;
    int length = static_cast<int>(text_.size());
    switch (keyCode) {
        case VK_LEFT:
            // Without Shift, a selection collapses to its side first.
            if (extend == Extend::No && hasSelection && !ctrl) MoveCaret(SelStart(), Extend::No);
            else MoveCaret(ctrl ? PreviousWordStart(caret_) : caret_ - 1, extend);
            return true;
        case VK_RIGHT:
            if (extend == Extend::No && hasSelection && !ctrl) MoveCaret(SelStart() + SelLength(), Extend::No);
            else MoveCaret(ctrl ? NextWordStart(caret_) : caret_ + 1, extend);
            return true;
        case VK_HOME: MoveCaret(0, extend); return true;
        case VK_END: MoveCaret(length, extend); return true;
        case VK_DELETE:
            if (shift == 1) {
                Cut();
                return true;
            }
            if (locked_) return true;
            if (!hasSelection) {
                anchor_ = caret_;
                caret_ = ctrl ? NextWordStart(caret_) : std::min(caret_ + 1, length);
            }
            ReplaceSelection({}, true);
            return true;
        case VK_INSERT:
            if (ctrl) Copy();
            else if (shift == 1) Paste();
            return true;
        default: break;
    }
    if (!ctrl) return false;
    switch (keyCode) {
        case 'A':
            anchor_ = 0;
            MoveCaret(length, Extend::Yes);
            return true;
        case 'C': Copy(); return true;
        case 'X': Cut(); return true;
        case 'V': Paste(); return true;
        default: return false;
    }
}

void TextBox::OnChar(char32_t ch) {
    // Tab has already moved the focus on its key-down.
    if (ch == U'\t') return;
    if (ch == VK_BACK && swallowBackspace_) {
        swallowBackspace_ = false;
        return;
    }
    // 1. KeyPress sees every character, control characters included.
    int keyAscii = static_cast<int>(ch);
    if (!alive_.Raise(KeyPress, keyAscii)) return;
    if (keyAscii <= 0) return;
    // 2. Backspace erases the selection or the character before the caret;
    //    other control characters put nothing in.
    if (keyAscii == VK_BACK) {
        if (locked_) return;
        if (anchor_ == caret_) {
            if (caret_ == 0) return;
            anchor_ = caret_ - 1;
        }
        ReplaceSelection({}, true);
        return;
    }
    if (keyAscii < 0x20 || keyAscii == 0x7F) return;
    // 3. Anything else replaces the selection.
    ReplaceSelection(std::u32string(1, static_cast<char32_t>(keyAscii)), true);
}

void TextBox::OnButtonDown(POINT p, bool doubleClick) {
    // 1. The box takes the focus; the control that had it hears LostFocus
    //    first, and its handler may do anything.
    if (!HasFocus() && !alive_.Survives([&] { SetFocus(); })) return;
    int at = CharAt(p.x);
    // 2. A double click selects the word under the pointer.
    if (doubleClick) {
        int length = static_cast<int>(text_.size());
        int start = at, end = at;
        while (start > 0 && !IsBlank(text_[start - 1])) --start;
        while (end < length && !IsBlank(text_[end])) ++end;
        anchor_ = start;
        MoveCaret(end, Extend::Yes);
        return;
    }
    // 3. A click places the caret, or with Shift extends the selection;
    //    holding the button drags the selection's moving end. The button
    //    may be up already: a message box raised by the focus change took
    //    its release, and a capture kept now would swallow the next click.
    MoveCaret(at, (ShiftState() & 1) ? Extend::Yes : Extend::No);
    if (!(GetKeyState(VK_LBUTTON) & 0x8000)) return;
    dragging_ = true;
    SetCapture(hWnd());
}

void TextBox::OnDrag(POINT p) { MoveCaret(CharAt(p.x), Extend::Yes); }

void TextBox::MoveCaret(int to, Extend extend) {
    caret_ = std::clamp(to, 0, static_cast<int>(text_.size()));
    if (extend == Extend::No) anchor_ = caret_;
    anchor_ = std::clamp(anchor_, 0, static_cast<int>(text_.size()));
    ScrollCaretIntoView();
    Repaint();
}

bool TextBox::ReplaceSelection(std::u32string insert, bool byUser) {
    if (byUser && locked_) return false;
    int start = SelStart(), count = SelLength();
    // 1. What the user adds is cut to the room MaxLength leaves.
    if (byUser && maxLength_ > 0) {
        int room = std::max(0, maxLength_ - (static_cast<int>(text_.size()) - count));
        if (static_cast<int>(insert.size()) > room) insert.resize(room);
    }
    // 2. The new text, with the caret after what went in.
    std::u32string next = text_;
    next.replace(start, count, insert);
    anchor_ = caret_ = start + static_cast<int>(insert.size());
    bool changed = next != text_;
    if (changed) {
        text_ = std::move(next);
        edges_.clear();
    }
    ScrollCaretIntoView();
    Repaint();
    // 3. Change, only when the text really differs.
    if (changed) RaiseChange();
    return changed;
}

void TextBox::Copy() {
    if (anchor_ != caret_) SetClipboardText(SelText());
}

void TextBox::Cut() {
    if (locked_ || anchor_ == caret_) return;
    Copy();
    ReplaceSelection({}, true);
}

void TextBox::Paste() {
    if (locked_) return;
    // A single line takes the clipboard's first line.
    std::string text = GetClipboardText();
    text = text.substr(0, text.find_first_of("\r\n"));
    ReplaceSelection(utf8::Decode(text), true);
}

int TextBox::PreviousWordStart(int at) const {
    while (at > 0 && IsBlank(text_[at - 1])) --at;
    while (at > 0 && !IsBlank(text_[at - 1])) --at;
    return at;
}

int TextBox::NextWordStart(int at) const {
    int length = static_cast<int>(text_.size());
    while (at < length && !IsBlank(text_[at])) ++at;
    while (at < length && IsBlank(text_[at])) ++at;
    return at;
}

// The character boundary nearest to a client x.
int TextBox::CharAt(int clientX) {
    const std::vector<int>& edges = Edges();
    int x = clientX - kMarginX + scrollX_;
    int length = static_cast<int>(text_.size());
    for (int i = 0; i < length; ++i)
        if (x < (edges[i] + edges[i + 1] + 1) / 2) return i;
    return length;
}

const std::vector<int>& TextBox::Edges() {
    if (!edges_.empty()) return edges_;
    HDC dc = CreateCompatibleDC(nullptr);
    {
        ScopedSelect font(dc, Font()->Handle());
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        lineHeight_ = tm.tmHeight;
        // Advances are whole pixels that add up along a line, so measuring
        // each character alone gives the same edges as measuring every prefix.
        edges_.reserve(text_.size() + 1);
        edges_.push_back(0);
        std::string one;
        for (char32_t c : text_) {
            one.clear();
            utf8::Append(one, c);
            SIZE size;
            GetTextExtentPoint32(dc, one, &size);
            edges_.push_back(edges_.back() + size.cx);
        }
    }
    DeleteDC(dc);
    return edges_;
}

int TextBox::VisibleWidth() const {
    RECT client;
    GetClientRect(hWnd(), &client);
    return std::max(1, static_cast<int>(client.Width()) - 2 * kMarginX);
}

void TextBox::ScrollCaretIntoView() {
    const std::vector<int>& edges = Edges();
    int visible = VisibleWidth();
    int old = scrollX_;
    // No empty room after the end of scrolled text (the caret takes a
    // pixel), then the least scrolling that shows the caret.
    scrollX_ = std::min(scrollX_, std::max(0, edges.back() + 1 - visible));
    int caretX = edges[caret_];
    if (caretX < scrollX_) scrollX_ = caretX;
    else if (caretX >= scrollX_ + visible) scrollX_ = caretX - visible + 1;
    if (scrollX_ != old) Repaint();
}

void TextBox::Repaint() { InvalidateRect(hWnd(), nullptr, FALSE); }

void TextBox::RaiseChange() {
    if (Change) Change();
}

void TextBox::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd(), &ps);
    RECT client;
    GetClientRect(hWnd(), &client);
    const std::vector<int>& edges = Edges();
    PaintContents(dc, client, edges);
    EndPaint(hWnd(), &ps);
}

void TextBox::PaintContents(HDC dc, const RECT& client, const std::vector<int>& edges) {
    ScopedDCState saved(dc);

    // 1. The background.
    COLORREF back = 0, fore = 0;
    OleTranslateColor(BackColor(), nullptr, &back);
    OleTranslateColor(IsWindowEnabled(hWnd()) ? ForeColor() : kSysGrayText, nullptr, &fore);
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &client, brush);
    DeleteObject(brush);

    // 2. The text in up to three runs: before, inside and after the
    //    selection, which shows only while the box has the focus.
    SelectObject(dc, Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    bool focused = HasFocus() && IsWindowEnabled(hWnd());
    int selFrom = focused ? SelStart() : 0;
    int selTo = focused ? SelStart() + SelLength() : 0;
    int x0 = kMarginX - scrollX_;
    auto run = [&](int from, int to, COLORREF color) {
        if (from >= to) return;
        SetTextColor(dc, color);
        TextOut(dc, x0 + edges[from], kMarginY, utf8::Encode(std::u32string_view(text_).substr(from, to - from)));
    };
    run(0, selFrom, fore);
    if (selFrom < selTo) {
        RECT band{x0 + edges[selFrom], kMarginY, x0 + edges[selTo], kMarginY + lineHeight_};
        FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
        run(selFrom, selTo, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    run(selTo, static_cast<int>(text_.size()), fore);

    // 3. A steady caret, inverting what lies under it.
    if (focused) PatBlt(dc, x0 + edges[caret_], kMarginY, 1, lineHeight_, DSTINVERT);
}

}  // namespace plat
