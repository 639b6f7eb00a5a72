#include "platform/controls/ComboBox.h"

#include <algorithm>

#include "platform/controls/ComboList.h"
#include "platform/gdi/ScopedDCState.h"
#include "platform/shell/ErrObject.h"
#include "platform/shell/Utf8.h"
#include "platform/win/AliveToken.h"

namespace plat {

namespace {

int ShiftState() {
    int shift = 0;
    if (GetKeyState(VK_SHIFT) & 0x8000) shift |= 1;
    if (GetKeyState(VK_CONTROL) & 0x8000) shift |= 2;
    if (GetKeyState(VK_MENU) & 0x8000) shift |= 4;
    return shift;
}

bool AltHeld() {
    return (GetKeyState(VK_MENU) & 0x8000) != 0;
}

// Keys whose press is followed by a character message: cancelling the press
// cancels that character too.
bool MakesCharacter(int vk) {
    return vk == VK_SPACE || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK ||
           (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') || (vk >= 0x60 && vk <= 0x6F) ||
           (vk >= 0xBA && vk <= 0xC0) || (vk >= 0xDB && vk <= 0xDF) || vk == 0xE2;
}

// The character a letter or digit key types, as far as finding an item goes
// (0 for other keys).
uint32_t CharacterOfKey(int vk) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<uint32_t>(vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return static_cast<uint32_t>(vk);
    if (vk >= 0x60 && vk <= 0x69) return static_cast<uint32_t>(vk - 0x60 + '0');  // number pad
    return 0;
}

// Letters match whatever their case: ASCII and the Latin-1 letters.
uint32_t FoldCase(uint32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    return cp;
}

COLORREF ToRgb(COLORREF color) {
    COLORREF rgb = 0;
    return OleTranslateColor(color, nullptr, &rgb) == 0 ? rgb : color;
}

const std::string kNoText;

}  // namespace

struct ComboBox::State {
    std::vector<std::string> items;
    int listIndex = -1;
    int indexAtDrop = -1;       // what Esc puts back
    bool buttonPushed = false;  // drawn pushed while the press that opened the list lasts
    bool suppressChar = false;  // the character of a key already acted on or cancelled
    std::unique_ptr<ComboList> list;
    // Last, so that the box counts as gone before anything of it goes.
    AliveToken alive;
};

ComboBox::ComboBox(Container* parent, std::string name)
    : WindowedControl(parent, "ComboBox", std::move(name), WS_TABSTOP | CBS_DROPDOWNLIST),
      state_(std::make_unique<State>()) {
    state_->list = std::make_unique<ComboList>(ComboList::Callbacks{
        [this](int index) { CloseList(Closing::Choose, index); },
        [this] { CloseList(Closing::Keep); },
        [this] {
            state_->buttonPushed = false;
            InvalidateRect(hWnd(), nullptr, FALSE);
        },
    });
    SetBackColor(kSysWindow);
    SetForeColor(kSysWindowText);
}

// The state's members go in reverse order: the token first, so the box counts
// as gone before its list goes.
ComboBox::~ComboBox() = default;

void ComboBox::AddItem(const std::string& item) {
    state_->items.push_back(item);
    state_->list->ItemsChanged();
}

void ComboBox::Clear() {
    if (!CloseList(Closing::Keep)) return;
    state_->items.clear();
    state_->listIndex = -1;
    state_->list->ItemsChanged();
    InvalidateRect(hWnd(), nullptr, FALSE);
}

int ComboBox::ListCount() const {
    return static_cast<int>(state_->items.size());
}

const std::string& ComboBox::List(int index) const {
    return index >= 0 && index < ListCount() ? state_->items[index] : kNoText;
}

int ComboBox::ListIndex() const {
    return state_->listIndex;
}

void ComboBox::SetListIndex(int index) {
    if (index < -1 || index >= ListCount()) RaiseInvalidProcedureCall();
    Choose(index, Origin::Code);
}

std::string ComboBox::Text() const {
    return List(state_->listIndex);
}

void ComboBox::SetText(const std::string& text) {
    auto found = std::find(state_->items.begin(), state_->items.end(), text);
    if (found != state_->items.end()) {
        Choose(static_cast<int>(found - state_->items.begin()), Origin::Code);
        return;
    }
    if (!text.empty()) RaiseInvalidProcedureCall();
    Choose(-1, Origin::Code);
}

bool ComboBox::DroppedDown() const {
    return state_->list->IsOpen();
}

void ComboBox::ShowDropDown(bool show) {
    if (show)
        OpenList(false);
    else
        CloseList(Closing::Keep);
}

HWND ComboBox::ListWindow() const {
    return state_->list->hWnd();
}

// Makes `index` the chosen item: the box shows it, the open list highlights
// it, the parent hears of a user's change, and Click follows.
bool ComboBox::Choose(int index, Origin origin) {
    if (DroppedDown()) state_->list->SetHotIndex(index);
    if (index == state_->listIndex) return true;
    state_->listIndex = index;
    InvalidateRect(hWnd(), nullptr, FALSE);
    if (origin == Origin::User && !Notify(CBN_SELCHANGE)) return false;
    return state_->alive.Raise(Click);
}

bool ComboBox::OpenList(bool buttonHeld) {
    if (DroppedDown() || !IsWindowEnabled(hWnd()) || !IsWindowVisible(hWnd())) return true;
    // 1. The parent and the program hear of it before the list appears, so
    //    they may still fill it.
    if (!Notify(CBN_DROPDOWN)) return false;
    if (!state_->alive.Raise(DropDown)) return false;

    // 2. Show the list under the box, in the box's font and colours, with
    //    the chosen item highlighted; Esc comes back to that item.
    RECT anchor;
    GetWindowRect(hWnd(), &anchor);
    ComboList::Look look{Font()->Handle(), ToRgb(BackColor()), ToRgb(ForeColor())};
    state_->indexAtDrop = state_->listIndex;
    state_->list->Open(GetAncestorTopLevel(hWnd()), anchor, state_->items, look, state_->listIndex,
                       buttonHeld);
    InvalidateRect(hWnd(), nullptr, FALSE);
    return true;
}

bool ComboBox::CloseList(Closing how, int chosen) {
    if (!DroppedDown()) return true;
    // 1. The list goes first, so that handlers of what follows see it closed.
    state_->list->Close();
    state_->buttonPushed = false;
    InvalidateRect(hWnd(), nullptr, FALSE);
    if (!Notify(CBN_CLOSEUP)) return false;

    // 2. Then the choice: a clicked row, the item from before the list
    //    opened (Esc), or whatever the keys left chosen. A CBN_CLOSEUP
    //    handler may have emptied the list meanwhile.
    int target = how == Closing::Choose   ? chosen
                 : how == Closing::Cancel ? state_->indexAtDrop
                                          : state_->listIndex;
    return Choose(target < ListCount() ? target : -1, Origin::User);
}

bool ComboBox::Notify(WORD code) {
    HWND parent = GetParent(hWnd());
    if (!parent) return true;
    WPARAM command = MAKEWPARAM(GetDlgCtrlID(hWnd()), code);
    LPARAM from = ToLParam(hWnd());
    return state_->alive.Survives([&] { SendMessage(parent, WM_COMMAND, command, from); });
}

LRESULT ComboBox::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hWnd(), &ps);
            Paint(dc);
            EndPaint(hWnd(), &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return OnKeyDown(msg, wParam, lParam);
        case WM_CHAR:
            return OnChar(wParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return OnButtonDown(lParam);
        case WM_LBUTTONUP:
            // Reaches the box only when no list took the mouse.
            if (state_->buttonPushed) {
                state_->buttonPushed = false;
                InvalidateRect(hWnd(), nullptr, FALSE);
            }
            RaiseMouse(MouseUp, 1, lParam);
            return 0;
        case WM_MOUSEWHEEL:
            if (DroppedDown()) return SendMessage(state_->list->hWnd(), msg, wParam, lParam);
            break;
        case WM_SETFOCUS:
            InvalidateRect(hWnd(), nullptr, FALSE);
            break;
        case WM_KILLFOCUS: {
            // A list never stays open for a box without the keyboard.
            InvalidateRect(hWnd(), nullptr, FALSE);
            if (!CloseList(Closing::Keep)) return 0;
            break;
        }
        case CB_GETDROPPEDSTATE:
            return DroppedDown() ? TRUE : FALSE;
        case CB_SHOWDROPDOWN:
            ShowDropDown(wParam != 0);
            return TRUE;
        default:
            break;
    }
    return WindowedControl::HandleMessage(msg, wParam, lParam);
}

LRESULT ComboBox::OnKeyDown(UINT msg, WPARAM wParam, LPARAM lParam) {
    int key = static_cast<int>(wParam);
    // Tab belongs to the form's focus order and is never the list's.
    if (key == VK_TAB && msg == WM_KEYDOWN)
        return WindowedControl::HandleMessage(msg, wParam, lParam);

    // 1. The program sees the key first and may cancel it.
    state_->suppressChar = false;
    if (KeyDown) {
        int keyCode = key;
        if (!state_->alive.Raise(KeyDown, keyCode, ShiftState())) return 0;
        if (keyCode == 0) {
            state_->suppressChar = MakesCharacter(key);
            return 0;
        }
    }

    // 2. Then the list acts on it.
    bool alt = AltHeld();
    switch (key) {
        case VK_F4:
            if (alt) break;  // Alt+F4 closes the form
            DroppedDown() ? CloseList(Closing::Keep) : OpenList(false);
            return 0;
        case VK_UP:
        case VK_DOWN:
            if (alt) {
                DroppedDown() ? CloseList(Closing::Keep) : OpenList(false);
                return 0;
            }
            [[fallthrough]];
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
            if (alt) break;
            if (int target = KeyTarget(key); target >= 0) Choose(target, Origin::User);
            return 0;
        case VK_RETURN:
            if (!DroppedDown()) break;
            CloseList(Closing::Keep);
            return 0;
        case VK_ESCAPE:
            if (!DroppedDown()) break;
            CloseList(Closing::Cancel);
            return 0;
        default:
            // A letter or digit acts here, with its key, rather than with the
            // character that follows: whoever handled KeyDown and posted
            // itself a note then finds the new item chosen. The character
            // itself is dropped.
            if (uint32_t cp = CharacterOfKey(key);
                cp && !alt && !(GetKeyState(VK_CONTROL) & 0x8000)) {
                state_->suppressChar = true;
                if (int target = FirstLetterTarget(cp); target >= 0) Choose(target, Origin::User);
                return 0;
            }
            break;
    }
    return msg == WM_KEYDOWN ? WindowedControl::HandleMessage(msg, wParam, lParam)
                             : DefaultHandling(msg, wParam, lParam);
}

// Where a moving key goes from the highlighted row (open list) or the chosen
// item (closed list); from no item at all, every key starts at the first.
int ComboBox::KeyTarget(int key) const {
    int count = ListCount();
    if (count == 0) return -1;
    int current = DroppedDown() ? state_->list->HotIndex() : state_->listIndex;
    // A page is one row less than the open list shows.
    int page = std::max(1, std::min(count, ComboList::kMaxRows) - 1);
    int from = std::max(current, 0);
    switch (key) {
        case VK_UP:
            return current < 0 ? 0 : std::max(current - 1, 0);
        case VK_DOWN:
            return std::min(current + 1, count - 1);
        case VK_HOME:
            return 0;
        case VK_END:
            return count - 1;
        case VK_PRIOR:
            return std::max(from - page, 0);
        case VK_NEXT:
            return current < 0 ? 0 : std::min(from + page, count - 1);
        default:
            return -1;
    }
}

// Characters that came without a letter or digit key of their own (other
// scripts, composed input) find items here.
LRESULT ComboBox::OnChar(WPARAM wParam) {
    if (state_->suppressChar) {
        state_->suppressChar = false;
        return 0;
    }
    auto cp = static_cast<uint32_t>(wParam);
    if (cp < 0x20 || cp == 0x7F) return 0;  // Enter, Esc and the like act as keys
    if (int target = FirstLetterTarget(cp); target >= 0) Choose(target, Origin::User);
    return 0;
}

// The next item after the current one that starts with the character,
// round to the start: pressing the same letter again cycles through them.
int ComboBox::FirstLetterTarget(uint32_t codePoint) const {
    int count = ListCount();
    int current = DroppedDown() ? state_->list->HotIndex() : state_->listIndex;
    uint32_t wanted = FoldCase(codePoint);
    for (int step = 1; step <= count; ++step) {
        int i = ((current + step) % count + count) % count;
        const std::string& item = state_->items[i];
        size_t first = 0;
        if (!item.empty() && FoldCase(utf8::DecodeNext(item, first)) == wanted) return i;
    }
    return -1;
}

LRESULT ComboBox::OnButtonDown(LPARAM lParam) {
    if (!state_->alive.Survives([&] { RaiseMouse(MouseDown, 1, lParam); })) return 0;
    // 1. A press takes the keyboard, as with every standard control.
    if (!HasFocus() && !state_->alive.Survives([&] { SetFocus(); })) return 0;
    // 2. A press on an open list's box only closes the list (the list has
    //    the mouse, so this is a box without a list that took it).
    if (DroppedDown()) {
        CloseList(Closing::Keep);
        return 0;
    }
    // 3. Otherwise the button shows pushed and the list opens; the button
    //    comes back up when the press ends — through the list, or, when
    //    nothing opened, through the box's own WM_LBUTTONUP.
    state_->buttonPushed = true;
    InvalidateRect(hWnd(), nullptr, FALSE);
    OpenList(true);
    return 0;
}

void ComboBox::Paint(HDC dc) {
    RECT rc;
    GetClientRect(hWnd(), &rc);
    bool enabled = IsWindowEnabled(hWnd());

    // 1. The sunken edge inside the client area, where the flat look paints
    //    its frames over it.
    DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);

    // 2. The drop-down button at the right.
    RECT button = rc;
    button.left = std::max<LONG>(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL));
    UINT state = DFCS_SCROLLCOMBOBOX | (state_->buttonPushed ? DFCS_PUSHED : 0) |
                 (enabled ? 0 : DFCS_INACTIVE);
    DrawFrameControl(dc, &button, DFC_SCROLL, state);

    // 3. The field: white (the back colour), grey when disabled; the chosen
    //    text on the highlight while the box has the focus.
    RECT field{rc.left, rc.top, button.left, rc.bottom};
    if (field.right <= field.left) return;
    HBRUSH back = CreateSolidBrush(enabled ? ToRgb(BackColor()) : GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &field, back);
    DeleteObject(back);
    RECT inner = field;
    InflateRect(&inner, -1, -1);
    bool focused = enabled && HasFocus();
    if (focused && !IsRectEmpty(&inner)) FillRect(dc, &inner, GetSysColorBrush(COLOR_HIGHLIGHT));
    COLORREF textColor = !enabled  ? GetSysColor(COLOR_GRAYTEXT)
                         : focused ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                   : ToRgb(ForeColor());
    ScopedDCState saved(dc);
    SelectObject(dc, Font()->Handle());
    SetTextColor(dc, textColor);
    SetBkMode(dc, TRANSPARENT);
    RECT text = inner;
    text.left += 2;
    DrawText(dc, Text(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void ComboBox::GeometryChanged(const RECT& oldPixelRect) {
    // The list hangs under the box where it was: it closes rather than float.
    if (!CloseList(Closing::Keep)) return;
    WindowedControl::GeometryChanged(oldPixelRect);
}

void ComboBox::VisibilityChanged() {
    if (!Visible() && !CloseList(Closing::Keep)) return;
    WindowedControl::VisibilityChanged();
}

void ComboBox::EnabledChanged() {
    if (!Enabled() && !CloseList(Closing::Keep)) return;
    WindowedControl::EnabledChanged();
    InvalidateRect(hWnd(), nullptr, FALSE);
}

}  // namespace plat
