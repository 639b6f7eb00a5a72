#include "platform/win/MenuTracker.h"

#include <algorithm>
#include <limits>

#include "platform/win/MenuLook.h"
#include "platform/win/WindowSystem.h"

namespace plat {

namespace detail {

namespace {

constexpr const char* kLoopClass = "ZeltoMenuLoop";
constexpr UINT_PTR kRestTimer = 1;

MenuTracker* g_active = nullptr;

// The loop's own window holds the mouse capture, so every press anywhere
// comes to the loop. It is hidden and sits at the screen's origin without
// a frame: its client coordinates are screen coordinates, and so are the
// points of the mouse messages the loop and its filter hooks see.
HWND MakeLoopWindow() {
    WNDCLASS existing;
    if (!GetClassInfo(kLoopClass, &existing)) {
        WNDCLASS wc;
        wc.lpszClassName = kLoopClass;
        wc.lpfnWndProc = DefWindowProc;
        RegisterClass(wc);
    }
    return CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kLoopClass, "", WS_POPUP, 0, 0, 0, 0,
                          nullptr, nullptr, nullptr, nullptr);
}

bool IsButtonDown(UINT m) {
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN ||
           m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDBLCLK;
}

bool IsInputMessage(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK) ||
           (m >= WM_KEYFIRST && m <= WM_KEYLAST);
}

bool IsAltKey(int vk) {
    return vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
}

// The screen a point is on; the nearest one when it is on none.
RECT ScreenFor(POINT p) {
    std::vector<RECT> screens = GetScreens();
    if (screens.empty())
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const RECT* best = &screens.front();
    long bestDistance = std::numeric_limits<long>::max();
    for (const RECT& s : screens) {
        long dx = p.x < s.left ? s.left - p.x : p.x >= s.right ? p.x - s.right + 1 : 0;
        long dy = p.y < s.top ? s.top - p.y : p.y >= s.bottom ? p.y - s.bottom + 1 : 0;
        if (dx + dy < bestDistance) {
            bestDistance = dx + dy;
            best = &s;
        }
    }
    return *best;
}

// Along an axis that must clear [nearEdge, farEdge): where it was asked for
// when it fits, else on the other side, else on the side with more room,
// kept on the screen [low, high).
int Across(int pos, int length, int low, int high, int nearEdge, int farEdge) {
    if (pos >= low && pos + length <= high) return pos;
    int flipped = pos + length > high ? nearEdge - length : farEdge;
    if (flipped >= low && flipped + length <= high) return flipped;
    if (nearEdge - low > high - farEdge) return std::max(low, nearEdge - length);
    return std::max(low, std::min(farEdge, high - length));
}

// Along the other axis the menu only slides to stay on the screen.
int Along(int pos, int length, int low, int high) {
    return std::max(low, std::min(pos, high - length));
}

// Where a menu of `size` goes, asked for at `at` with the TPM_* alignment
// and direction flags, clear of `exclude` when it is not empty.
POINT Place(SIZE size, POINT at, UINT flags, const RECT& exclude, const RECT& screen) {
    int x = at.x, y = at.y;
    if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    if (flags & TPM_VCENTERALIGN)
        y -= size.cy / 2;
    else if (flags & TPM_BOTTOMALIGN)
        y -= size.cy;
    if (IsRectEmpty(&exclude)) {
        // Without a rectangle the menu turns round the point.
        return {Across(x, size.cx, screen.left, screen.right, at.x, at.x),
                Across(y, size.cy, screen.top, screen.bottom, at.y, at.y)};
    }
    if (flags & TPM_VERTICAL)
        return {Along(x, size.cx, screen.left, screen.right),
                Across(y, size.cy, screen.top, screen.bottom, exclude.top, exclude.bottom)};
    return {Across(x, size.cx, screen.left, screen.right, exclude.left, exclude.right),
            Along(y, size.cy, screen.top, screen.bottom)};
}

bool Grayed(HMENU menu, int item) {
    MENUITEMINFO info;
    info.fMask = MIIM_STATE;
    return GetMenuItemInfo(menu, static_cast<UINT>(item), TRUE, &info) &&
           (info.fState & MFS_GRAYED);
}

}  // namespace

MenuTracker::MenuTracker(HWND owner, UINT flags)
    : owner_(owner), flags_(flags), notify_((flags & TPM_NONOTIFY) == 0) {}

MenuTracker::~MenuTracker() {
    levels_.clear();
    if (IsWindow(loopWindow_)) DestroyWindow(loopWindow_);
    if (g_active == this) g_active = nullptr;
}

MenuTracker* MenuTracker::Active() {
    return g_active;
}

MenuTracker::Outcome MenuTracker::RunPopup(HMENU menu, POINT at, const RECT* exclude) {
    RECT keepClear = exclude ? *exclude : RECT{};
    return Run(menu, [&] { OpenLevel(menu, 0, at, flags_, keepClear, false); });
}

MenuTracker::Outcome MenuTracker::RunBar(MenuBarSite& bar, int title, bool open, bool selectFirst) {
    bar_ = &bar;
    // The bar is not a popup: the owner hears FALSE in WM_ENTERMENULOOP.
    return Run(bar.Menu(), [&] {
        SetTitle(title, !selectFirst && open);
        if (open) OpenTitle(title, selectFirst);
    });
}

template <class OpenFirst>
MenuTracker::Outcome MenuTracker::Run(HMENU topMenu, OpenFirst openFirst) {
    if (g_active || !IsWindow(owner_) || !IsMenu(topMenu)) return {};
    g_active = this;

    // 1. Take the mouse, so presses outside the menu come here too.
    loopWindow_ = MakeLoopWindow();
    SetCapture(loopWindow_);

    // 2. Tell the owner, and show the first drop-down (or the bar's title).
    BOOL popup = bar_ ? FALSE : TRUE;
    Notify(WM_ENTERMENULOOP, popup, 0);
    Notify(WM_INITMENU, static_cast<WPARAM>(topMenu.value), 0);
    openFirst();

    // 3. Every message goes through the menu until it closes.
    MSG msg;
    while (StillOpen() && TakeModalMessage(&msg, MSGF_MENU)) {
        // The menu may have gone while the loop waited (its owner or menu
        // destroyed): what came then is not the menu's, but others' posted
        // messages still reach them.
        if (!StillOpen()) {
            if (!IsInputMessage(msg.message)) DispatchMessage(&msg);
            break;
        }
        Handle(msg);
    }

    // 4. Close every level and give the mouse back.
    CancelRest();
    CloseFrom(0);
    if (bar_) bar_->ShowTitle(-1, false);
    if (GetCapture() == loopWindow_) ReleaseCapture();
    if (IsWindow(loopWindow_)) DestroyWindow(loopWindow_);
    g_active = nullptr;
    Notify(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    Notify(WM_EXITMENULOOP, popup, 0);
    return outcome_;
}

bool MenuTracker::StillOpen() const {
    if (ending_ || !IsWindow(owner_) || !IsWindow(loopWindow_) || GetCapture() != loopWindow_)
        return false;
    if (bar_ && !IsMenu(bar_->Menu())) return false;
    for (const Level& level : levels_)
        if (!IsMenu(level.menu) || !IsWindow(level.popup->hWnd())) return false;
    // A popup menu lives as long as its drop-down.
    return bar_ || !levels_.empty();
}

LRESULT MenuTracker::Notify(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!notify_ || !IsWindow(owner_)) return 0;
    return SendMessage(owner_, msg, wParam, lParam);
}

void MenuTracker::Choose(UINT id) {
    outcome_ = {true, id};
    ending_ = true;
}

void MenuTracker::Cancel() {
    ending_ = true;
    // A loop waiting for input must wake up to notice.
    if (IsWindow(loopWindow_)) PostMessage(loopWindow_, WM_NULL, 0, 0);
}

void MenuTracker::Handle(MSG& msg) {
    UINT m = msg.message;
    if ((m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
        (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK)) {
        OnMouse(
            m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK ? m - WM_NCMOUSEMOVE + WM_MOUSEMOVE : m,
            msg.pt);
        return;
    }
    switch (m) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Alt+letter becomes WM_SYSCHAR here, as plain letters come as text.
            TranslateMessage(&msg);
            OnKeyDown(static_cast<int>(msg.wParam), msg.lParam);
            return;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            OnKeyUp(static_cast<int>(msg.wParam));
            return;
        case WM_CHAR:
        case WM_SYSCHAR:
            OnChar(static_cast<char32_t>(msg.wParam));
            return;
        default:
            break;
    }
    DispatchMessage(&msg);
    // The owner's procedure may keep WM_CANCELMODE from its default handling.
    if (m == WM_CANCELMODE && (msg.hwnd == owner_ || msg.hwnd == TopLevelOf(owner_))) Cancel();
}

// ---- Levels ---------------------------------------------------------------

bool MenuTracker::OpenLevel(HMENU menu, int parentItem, POINT at, UINT placeFlags,
                            const RECT& exclude, bool selectFirst) {
    // 1. The owner may fill in or change the menu before it is measured.
    Notify(WM_INITMENUPOPUP, static_cast<WPARAM>(menu.value), MAKELPARAM(parentItem, 0));
    // A menu left without items shows nothing.
    if (!IsMenu(menu) || ending_ || GetMenuItemCount(menu) <= 0) return false;

    // 2. Measure it (owner-drawn items ask the owner), place it and show it.
    auto popup = std::make_unique<PopupMenu>(menu, owner_);
    if (!IsWindow(popup->hWnd())) return false;
    RECT screen = ScreenFor(IsRectEmpty(&exclude) ? at
                                                  : POINT{(exclude.left + exclude.right) / 2,
                                                          (exclude.top + exclude.bottom) / 2});
    popup->Show(Place(popup->Size(), at, placeFlags, exclude, screen));
    levels_.push_back({menu, std::move(popup), parentItem});

    // 3. Opened from the keyboard, its first item is highlighted.
    if (selectFirst) SetHot(Deepest(), levels_.back().popup->NextSelectable(-1, 1), false);
    return true;
}

// A sub-menu opens beside its item, overlapping the parent's border, on the
// right or, when the screen ends, on the left; its first item lines up with
// the item that opened it.
void MenuTracker::OpenSubMenu(int level, bool selectFirst) {
    PopupMenu& parent = *levels_[static_cast<size_t>(level)].popup;
    int item = parent.Hot();
    if (OwnsOpenLevel(level, item)) {
        Level& open = levels_[static_cast<size_t>(level) + 1];
        if (selectFirst && open.popup->Hot() < 0)
            SetHot(level + 1, open.popup->NextSelectable(-1, 1), false);
        return;
    }
    CloseFrom(level + 1);
    if (!OpensSubMenu(level, item)) return;
    RECT window, itemRect = parent.ItemRectOnScreen(item);
    GetWindowRect(parent.hWnd(), &window);
    RECT exclude{window.left + MenuLook::kPopupBorder, itemRect.top,
                 window.right - MenuLook::kPopupBorder, itemRect.bottom};
    POINT at{exclude.right, itemRect.top - MenuLook::kPopupBorder};
    OpenLevel(GetSubMenu(levels_[static_cast<size_t>(level)].menu, item), item, at,
              TPM_LEFTALIGN | TPM_HORIZONTAL, exclude, selectFirst);
}

void MenuTracker::CloseFrom(int level) {
    if (restLevel_ >= level) CancelRest();
    while (static_cast<int>(levels_.size()) > std::max(level, 0)) {
        HMENU menu = levels_.back().menu;
        levels_.pop_back();
        Notify(WM_UNINITMENUPOPUP, static_cast<WPARAM>(menu.value), 0);
    }
}

bool MenuTracker::OpensSubMenu(int level, int item) const {
    if (level < 0 || level > Deepest() || item < 0) return false;
    HMENU menu = levels_[static_cast<size_t>(level)].menu;
    return static_cast<bool>(GetSubMenu(menu, item)) && !Grayed(menu, item);
}

bool MenuTracker::OwnsOpenLevel(int level, int item) const {
    return item >= 0 && level < Deepest() &&
           levels_[static_cast<size_t>(level) + 1].parentItem == item;
}

void MenuTracker::SetHot(int level, int item, bool byMouse) {
    PopupMenu& popup = *levels_[static_cast<size_t>(level)].popup;
    if (popup.Hot() == item) return;
    popup.SetHot(item);
    if (item < 0) return;
    hotByMouse_ = byMouse;
    MenuSelect(levels_[static_cast<size_t>(level)].menu, item, byMouse);
}

// An item is named by its position when it opens a sub-menu, else by its id.
void MenuTracker::MenuSelect(HMENU menu, int item, bool byMouse) {
    MENUITEMINFO info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
    if (!GetMenuItemInfo(menu, static_cast<UINT>(item), TRUE, &info)) return;
    UINT flags = MF_HILITE;
    if (info.hSubMenu) flags |= MF_POPUP;
    if (info.fState & MFS_GRAYED) flags |= MF_GRAYED | MF_DISABLED;
    if (info.fState & MFS_CHECKED) flags |= MF_CHECKED;
    if (info.fType & MFT_OWNERDRAW) flags |= MF_OWNERDRAW;
    if (byMouse) flags |= MF_MOUSESELECT;
    int id = info.hSubMenu ? item : static_cast<int>(info.wID);
    Notify(WM_MENUSELECT, MAKEWPARAM(id, static_cast<int>(flags)), static_cast<LPARAM>(menu.value));
}

// Enter, a unique access key or the owner's MNC_EXECUTE on an item: a
// sub-menu opens with its first item highlighted, a command is chosen.
void MenuTracker::Execute(int level, int item) {
    PopupMenu& popup = *levels_[static_cast<size_t>(level)].popup;
    if (item < 0 || item >= popup.Count() || popup.IsSeparator(item)) return;
    SetHot(level, item, false);
    MENUITEMINFO info = popup.Item(item);
    if (info.fState & MFS_GRAYED) return;
    if (info.hSubMenu) {
        OpenSubMenu(level, true);
        return;
    }
    Choose(info.wID);
}

// ---- The bar --------------------------------------------------------------

int MenuTracker::TitleAt(POINT screen) const {
    if (!bar_) return -1;
    int count = GetMenuItemCount(bar_->Menu());
    for (int i = 0; i < count; ++i) {
        RECT r = bar_->TitleRect(i);
        if (PtInRect(&r, screen)) return i;
    }
    return -1;
}

// Left and Right go round the titles that have a place on the bar.
int MenuTracker::Neighbour(int step) const {
    int count = GetMenuItemCount(bar_->Menu());
    for (int i = 1; i <= count; ++i) {
        int title = ((title_ + step * i) % count + count) % count;
        RECT r = bar_->TitleRect(title);
        if (!IsRectEmpty(&r)) return title;
    }
    return title_;
}

void MenuTracker::SetTitle(int title, bool byMouse) {
    if (title < 0 || title >= GetMenuItemCount(bar_->Menu())) return;
    title_ = title;
    bar_->ShowTitle(title, !levels_.empty());
    MenuSelect(bar_->Menu(), title, byMouse);
}

void MenuTracker::SwitchTitle(int title, bool selectFirst) {
    if (title < 0 || (title == title_ && !levels_.empty())) return;
    CloseFrom(0);
    SetTitle(title, !selectFirst);
    OpenTitle(title, selectFirst);
}

// A title's drop-down opens under it (above it when the screen ends), kept
// clear of the title.
void MenuTracker::OpenTitle(int title, bool selectFirst) {
    HMENU menu = bar_->Menu();
    HMENU sub = GetSubMenu(menu, title);
    if (!sub || Grayed(menu, title)) return;
    bar_->ShowTitle(title, true);
    RECT r = bar_->TitleRect(title);
    if (!OpenLevel(sub, title, {r.left, r.bottom}, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL, r,
                   selectFirst))
        bar_->ShowTitle(title, false);
}

// ---- Input ----------------------------------------------------------------

void MenuTracker::OnKeyDown(int vk, LPARAM lParam) {
    // F10 pressed and released alone closes the menu. Alt does not: a
    // display that gives the keyboard to a popup and back reports a held
    // Alt released and pressed again, which would read as a tap.
    if (vk == VK_F10) {
        if (!(lParam & KF_REPEAT_BIT)) armedKey_ = VK_F10;
        return;
    }
    if (IsAltKey(vk)) return;
    armedKey_ = 0;
    if (levels_.empty()) {
        if (bar_) OnBarKey(vk);
        return;
    }
    int level = Deepest();
    PopupMenu& popup = *levels_[static_cast<size_t>(level)].popup;
    switch (vk) {
        case VK_DOWN:
            SetHot(level, popup.NextSelectable(popup.Hot(), 1), false);
            break;
        case VK_UP:
            SetHot(level, popup.NextSelectable(popup.Hot(), -1), false);
            break;
        case VK_HOME:
            SetHot(level, popup.NextSelectable(-1, 1), false);
            break;
        case VK_END:
            SetHot(level, popup.NextSelectable(-1, -1), false);
            break;
        case VK_RIGHT:
            // Into a sub-menu the pointer opened, into the highlighted
            // item's sub-menu, or on to the next title.
            if (popup.Hot() < 0 && level > 0)
                SetHot(level, popup.NextSelectable(-1, 1), false);
            else if (OpensSubMenu(level, popup.Hot()))
                OpenSubMenu(level, true);
            else if (bar_)
                SwitchTitle(Neighbour(1), true);  // a lone title stays open
            break;
        case VK_LEFT:
            if (level > 0)
                CloseFrom(level);
            else if (bar_)
                SwitchTitle(Neighbour(-1), true);
            break;
        case VK_RETURN:
            Execute(level, popup.Hot());
            break;
        case VK_ESCAPE:
            // One level at a time; from a bar's drop-down back to its title.
            if (level > 0) {
                CloseFrom(level);
            } else if (bar_) {
                CloseFrom(0);
                bar_->ShowTitle(title_, false);
            } else {
                Cancel();
            }
            break;
        default:
            break;
    }
}

void MenuTracker::OnKeyUp(int vk) {
    if (IsAltKey(vk)) return;
    if (armedKey_ && vk == armedKey_) Cancel();
    armedKey_ = 0;
}

// Keys while only the bar's title is highlighted.
void MenuTracker::OnBarKey(int vk) {
    switch (vk) {
        case VK_LEFT:
            SetTitle(Neighbour(-1), false);
            break;
        case VK_RIGHT:
            SetTitle(Neighbour(1), false);
            break;
        case VK_DOWN:
        case VK_UP:
            OpenTitle(title_, true);
            break;
        case VK_RETURN: {
            MENUITEMINFO info;
            info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
            if (!GetMenuItemInfo(bar_->Menu(), static_cast<UINT>(title_), TRUE, &info)) break;
            if (info.hSubMenu)
                OpenTitle(title_, true);
            else if (!(info.fState & MFS_GRAYED))
                Choose(info.wID);
            break;
        }
        case VK_ESCAPE:
            Cancel();
            break;
        default:
            break;
    }
}

// A character picks the items whose access key it is: one alone is
// executed, several are highlighted in turn; none asks the owner.
void MenuTracker::OnChar(char32_t ch) {
    if (ch < 0x20 || ch == 0x7F) return;  // Enter, Escape and Tab come as keys
    char32_t key = MenuLook::FoldCase(ch);
    int level = Deepest();
    HMENU menu = level >= 0 ? levels_[static_cast<size_t>(level)].menu
                 : bar_     ? bar_->Menu()
                            : HMENU();
    int count = GetMenuItemCount(menu);
    int current = level >= 0 ? levels_[static_cast<size_t>(level)].popup->Hot() : -1;
    std::vector<int> matches;
    for (int i = 0; i < count; ++i) {
        MENUITEMINFO info;
        info.fMask = MIIM_FTYPE | MIIM_STRING;
        if (!GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info) ||
            (info.fType & MFT_SEPARATOR))
            continue;
        if (MenuLook::AccessKey(MenuLook::SplitCaption(info.dwTypeData).text) == key)
            matches.push_back(i);
    }
    if (matches.empty()) {
        UINT flags = level >= 0 ? MF_POPUP : 0;
        ObeyMenuChar(Notify(WM_MENUCHAR, MAKEWPARAM(static_cast<int>(ch), static_cast<int>(flags)),
                            static_cast<LPARAM>(menu.value)));
        return;
    }
    if (level < 0) {
        SwitchTitle(matches.front(), true);
        return;
    }
    if (matches.size() == 1) {
        Execute(level, matches.front());
        return;
    }
    auto next = std::upper_bound(matches.begin(), matches.end(), current);
    SetHot(level, next == matches.end() ? matches.front() : *next, false);
}

void MenuTracker::ObeyMenuChar(LRESULT answer) {
    int how = HIWORD(static_cast<uintptr_t>(answer));
    int item = LOWORD(static_cast<uintptr_t>(answer));
    int level = Deepest();
    HMENU menu = level >= 0 ? levels_[static_cast<size_t>(level)].menu
                 : bar_     ? bar_->Menu()
                            : HMENU();
    if (how == MNC_CLOSE) {
        Cancel();
        return;
    }
    if ((how != MNC_EXECUTE && how != MNC_SELECT) || item >= GetMenuItemCount(menu)) return;
    if (level < 0) {
        if (how == MNC_SELECT)
            SetTitle(item, false);
        else
            SwitchTitle(item, true);
    } else if (how == MNC_SELECT) {
        if (!levels_[static_cast<size_t>(level)].popup->IsSeparator(item))
            SetHot(level, item, false);
    } else {
        Execute(level, item);
    }
}

void MenuTracker::OnMouse(UINT message, POINT pt) {
    // 1. What is under the pointer: an item of the innermost level that
    //    holds the point, else a title of the bar.
    int level = -1, item = -1;
    for (int k = Deepest(); k >= 0; --k) {
        if (levels_[static_cast<size_t>(k)].popup->Contains(pt)) {
            level = k;
            item = levels_[static_cast<size_t>(k)].popup->ItemAt(pt);
            break;
        }
    }
    int title = level < 0 ? TitleAt(pt) : -1;

    // 2. Moves highlight, presses open, releases choose; a press anywhere
    //    else closes the menu and goes no further.
    if (message == WM_MOUSEMOVE) {
        OnHover(level, item, title);
    } else if (IsButtonDown(message)) {
        if (level >= 0)
            PressItem(level, item);
        else if (title >= 0)
            PressTitle(title);
        else
            Cancel();
    } else if (message == WM_LBUTTONUP || (message == WM_RBUTTONUP && (flags_ & TPM_RIGHTBUTTON))) {
        if (level >= 0 && item >= 0) {
            MENUITEMINFO info = levels_[static_cast<size_t>(level)].popup->Item(item);
            if (!(info.fType & MFT_SEPARATOR) && !(info.fState & MFS_GRAYED) && !info.hSubMenu)
                Choose(info.wID);
        } else if (title >= 0 && title == title_ && levels_.empty()) {
            // A title without a drop-down is a command of its own.
            MENUITEMINFO info;
            info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
            if (GetMenuItemInfo(bar_->Menu(), static_cast<UINT>(title), TRUE, &info) &&
                !info.hSubMenu && !(info.fState & MFS_GRAYED))
                Choose(info.wID);
        }
    }
}

void MenuTracker::OnHover(int level, int item, int title) {
    if (level >= 0) {
        // Over a level, the items that opened it stay highlighted above it,
        // and a sub-menu waiting to open for a level above is forgotten.
        for (int k = 0; k < level; ++k)
            SetHot(k, levels_[static_cast<size_t>(k) + 1].parentItem, true);
        if (restLevel_ >= 0 && restLevel_ < level) CancelRest();
        if (item < 0) return;
        PopupMenu& popup = *levels_[static_cast<size_t>(level)].popup;
        if (popup.IsSeparator(item)) {
            SetHot(level, -1, true);
            ScheduleRest(level);
        } else if (item != popup.Hot()) {
            SetHot(level, item, true);
            ScheduleRest(level);
        } else if (OwnsOpenLevel(level, item)) {
            CancelRest();
        }
        return;
    }
    if (title >= 0) {
        if (title == title_) return;
        if (levels_.empty())
            SetTitle(title, true);
        else
            SwitchTitle(title, false);
        return;
    }
    // Off the menus the innermost highlight goes, unless it holds a sub-menu
    // open or the keys put it there: a display may report the pointer resting
    // where it was whenever a menu window appears.
    int deepest = Deepest();
    if (deepest >= 0 && hotByMouse_) {
        int hot = levels_[static_cast<size_t>(deepest)].popup->Hot();
        if (hot >= 0 && !OwnsOpenLevel(deepest, hot)) SetHot(deepest, -1, true);
    }
}

void MenuTracker::PressItem(int level, int item) {
    if (item < 0 || levels_[static_cast<size_t>(level)].popup->IsSeparator(item)) return;
    CancelRest();
    SetHot(level, item, true);
    if (OpensSubMenu(level, item))
        OpenSubMenu(level, false);
    else
        CloseFrom(level + 1);
}

// A press on the open title closes the menu, as a second press on a button
// would; a press on another title opens that one.
void MenuTracker::PressTitle(int title) {
    if (title == title_ && !levels_.empty()) {
        Cancel();
    } else if (title == title_) {
        OpenTitle(title, false);
    } else {
        SwitchTitle(title, false);
    }
}

void MenuTracker::ScheduleRest(int level) {
    restLevel_ = level;
    SetTimer(loopWindow_, kRestTimer, kShowDelayMs, &MenuTracker::RestTimerProc);
}

void MenuTracker::CancelRest() {
    restLevel_ = -1;
    if (IsWindow(loopWindow_)) KillTimer(loopWindow_, kRestTimer);
}

// A callback timer, so the rest is noticed by whichever loop dispatches it.
void MenuTracker::RestTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    if (g_active) g_active->OnRest();
}

// The pointer has rested: the levels under the resting one close, and the
// highlighted item's sub-menu opens.
void MenuTracker::OnRest() {
    int level = restLevel_;
    CancelRest();
    if (level < 0 || level > Deepest()) return;
    int hot = levels_[static_cast<size_t>(level)].popup->Hot();
    if (OwnsOpenLevel(level, hot)) return;
    CloseFrom(level + 1);
    if (OpensSubMenu(level, hot)) OpenSubMenu(level, false);
}

}  // namespace detail

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params) {
    if (params && params->cbSize != sizeof(TPMPARAMS)) return FALSE;
    if (!IsMenu(menu) || !IsWindow(owner) || detail::MenuTracker::Active()) return FALSE;
    detail::MenuTracker tracker(owner, flags);
    detail::MenuTracker::Outcome outcome =
        tracker.RunPopup(menu, {x, y}, params ? &params->rcExclude : nullptr);
    if (flags & TPM_RETURNCMD) return outcome.chosen ? static_cast<BOOL>(outcome.id) : 0;
    if (!outcome.chosen) return FALSE;
    if (!(flags & TPM_NONOTIFY))
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(outcome.id), 0), 0);
    return TRUE;
}

BOOL EndMenu() {
    detail::MenuTracker* tracker = detail::MenuTracker::Active();
    if (!tracker) return FALSE;
    tracker->Cancel();
    return TRUE;
}

}  // namespace plat
