#include "platform/win/PopupMenu.h"

#include <algorithm>

#include "platform/gdi/ScopedDCState.h"
#include "platform/win/MenuLook.h"
#include "platform/win/WindowSystem.h"

namespace plat::detail {

namespace {

// The class name menus have always had, so code looking for open menus
// finds them.
constexpr const char* kClassName = "#32768";

using namespace MenuLook;

void RegisterMenuClass(WNDPROC proc) {
    WNDCLASS existing;
    if (GetClassInfo(kClassName, &existing)) return;
    WNDCLASS wc;
    wc.lpszClassName = kClassName;
    wc.lpfnWndProc = proc;
    wc.style = CS_SAVEBITS;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(wc);
}

bool Grayed(const MENUITEMINFO& info) {
    return (info.fState & MFS_GRAYED) != 0;
}

}  // namespace

PopupMenu::PopupMenu(HMENU menu, HWND owner) : menu_(menu), owner_(owner) {
    Measure();
    RegisterMenuClass(&PopupMenu::WindowProc);
    HWND top = TopLevelOf(owner);
    hwnd_ = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, "",
                           WS_POPUP, 0, 0, size_.cx, size_.cy, top, nullptr, nullptr, this);
}

PopupMenu::~PopupMenu() {
    MarkHilite(hot_, false);
    if (!IsWindow(hwnd_)) return;
    // The window must not reach this object while it goes.
    SetWindowLong(hwnd_, GWL_USERDATA, 0);
    DestroyWindow(hwnd_);
}

LRESULT PopupMenu::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        SetWindowLong(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<PopupMenu*>(GetWindowLong(hwnd, GWL_USERDATA));
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            if (self) self->Paint(dc, ps.rcPaint);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT covers the whole window
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_NCDESTROY:
            SetWindowLong(hwnd, GWL_USERDATA, 0);
            return 0;
        default:
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// Text items share three columns — marks, text, shortcut (right-aligned) —
// and a last one for the sub-menu arrow; owner-drawn items are as wide as
// the owner says plus the mark column; the widest item sets the width.
void PopupMenu::Measure() {
    int count = std::max(0, GetMenuItemCount(menu_));
    rows_.assign(static_cast<size_t>(count), Row{});
    int textWidth = 0, shortcutWidth = 0, ownerWidth = 0;
    std::vector<int> heights(static_cast<size_t>(count), 0);

    HDC dc = CreateCompatibleDC(nullptr);
    {
        ScopedDCState saved(dc);
        SelectObject(dc, Font());
        for (int i = 0; i < count; ++i) {
            MENUITEMINFO info = Item(i);
            Row& row = rows_[static_cast<size_t>(i)];
            if (info.fType & MFT_SEPARATOR) {
                row.separator = true;
                heights[static_cast<size_t>(i)] = kSeparatorHeight;
            } else if (info.fType & MFT_OWNERDRAW) {
                row.ownerDrawn = true;
                MEASUREITEMSTRUCT mis;
                mis.itemID = info.wID;
                mis.itemData = info.dwItemData;
                SendMessage(owner_, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
                ownerWidth = std::max<int>(ownerWidth, static_cast<int>(mis.itemWidth) +
                                                           GetSystemMetrics(SM_CXMENUCHECK) - 1);
                heights[static_cast<size_t>(i)] =
                    static_cast<int>(std::min<UINT>(mis.itemHeight, 0x7FFF));
            } else {
                Caption caption = SplitCaption(info.dwTypeData);
                textWidth = std::max<int>(textWidth, MeasureText(dc, caption.text, 0).cx);
                if (!caption.shortcut.empty())
                    shortcutWidth = std::max<int>(
                        shortcutWidth, MeasureText(dc, caption.shortcut, DT_NOPREFIX).cx);
                heights[static_cast<size_t>(i)] = ItemHeight();
            }
        }
    }
    DeleteDC(dc);

    int textColumns =
        kMarkColumn + textWidth + (shortcutWidth ? kShortcutGap + shortcutWidth : 0) + kArrowColumn;
    int width = std::max(textColumns, ownerWidth);
    int y = kPopupBorder;
    for (int i = 0; i < count; ++i) {
        rows_[static_cast<size_t>(i)].rect = {kPopupBorder, y, kPopupBorder + width,
                                              y + heights[static_cast<size_t>(i)]};
        y += heights[static_cast<size_t>(i)];
    }
    size_ = {width + 2 * kPopupBorder, y + kPopupBorder};
}

void PopupMenu::Show(POINT topLeft) {
    if (!IsWindow(hwnd_)) return;
    SetWindowPos(hwnd_, HWND_TOP, topLeft.x, topLeft.y, size_.cx, size_.cy,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

MENUITEMINFO PopupMenu::Item(int position) const {
    MENUITEMINFO info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
    if (!GetMenuItemInfo(menu_, static_cast<UINT>(position), TRUE, &info)) return MENUITEMINFO{};
    return info;
}

bool PopupMenu::Contains(POINT screen) const {
    RECT r;
    return GetWindowRect(hwnd_, &r) && PtInRect(&r, screen);
}

int PopupMenu::ItemAt(POINT screen) const {
    if (!Contains(screen)) return -1;
    POINT p = screen;
    ScreenToClient(hwnd_, &p);
    for (int i = 0; i < Count(); ++i)
        if (PtInRect(&rows_[static_cast<size_t>(i)].rect, p)) return i;
    return -1;
}

RECT PopupMenu::ItemRectOnScreen(int position) const {
    if (position < 0 || position >= Count()) return {};
    RECT r = rows_[static_cast<size_t>(position)].rect;
    POINT origin{0, 0};
    ClientToScreen(hwnd_, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

bool PopupMenu::IsSeparator(int position) const {
    return position >= 0 && position < Count() && rows_[static_cast<size_t>(position)].separator;
}

bool PopupMenu::IsSelectable(int position) const {
    if (position < 0 || position >= Count() || IsSeparator(position)) return false;
    return !Grayed(Item(position));
}

int PopupMenu::NextSelectable(int from, int step) const {
    int count = Count();
    if (count == 0) return -1;
    // With nothing highlighted, Down starts at the first item, Up at the last.
    int i = from < 0 ? (step > 0 ? count - 1 : 0) : from;
    for (int tried = 0; tried < count; ++tried) {
        i = (i + step + count) % count;
        if (IsSelectable(i)) return i;
    }
    return -1;
}

void PopupMenu::SetHot(int position) {
    if (position < -1 || position >= Count()) position = -1;
    if (position == hot_) return;
    MarkHilite(hot_, false);
    Invalidate(hot_);
    hot_ = position;
    MarkHilite(hot_, true);
    Invalidate(hot_);
}

void PopupMenu::MarkHilite(int position, bool on) {
    if (position < 0 || !IsMenu(menu_)) return;
    MENUITEMINFO info;
    info.fMask = MIIM_STATE;
    if (!GetMenuItemInfo(menu_, static_cast<UINT>(position), TRUE, &info)) return;
    info.fMask = MIIM_STATE;
    info.fState = on ? (info.fState | MFS_HILITE) : (info.fState & ~MFS_HILITE);
    SetMenuItemInfo(menu_, static_cast<UINT>(position), TRUE, &info);
}

void PopupMenu::Invalidate(int position) {
    if (position < 0 || position >= Count() || !IsWindow(hwnd_)) return;
    InvalidateRect(hwnd_, &rows_[static_cast<size_t>(position)].rect, FALSE);
}

void PopupMenu::Paint(HDC dc, const RECT& damage) {
    RECT client{0, 0, size_.cx, size_.cy};
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
    for (int i = 0; i < Count(); ++i) {
        RECT overlap;
        if (IntersectRect(&overlap, &rows_[static_cast<size_t>(i)].rect, &damage)) PaintItem(dc, i);
    }
}

void PopupMenu::PaintItem(HDC dc, int position) {
    const Row& row = rows_[static_cast<size_t>(position)];
    RECT r = row.rect;
    MENUITEMINFO info = Item(position);
    bool hot = position == hot_;
    bool grayed = Grayed(info);
    FillRect(dc, &r, GetSysColorBrush(COLOR_MENU));

    // 1. An etched line across the middle of a separator.
    if (row.separator) {
        int middle = r.top + (r.Height() - 2) / 2;
        RECT line{r.left + 1, middle, r.right - 1, middle + 2};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }

    // 2. Owner-drawn items are the owner's to draw, in the window's DC.
    if (row.ownerDrawn) {
        DRAWITEMSTRUCT dis;
        dis.itemID = info.wID;
        dis.itemState = (hot ? ODS_SELECTED : 0) | (grayed ? ODS_GRAYED | ODS_DISABLED : 0) |
                        ((info.fState & MFS_CHECKED) ? ODS_CHECKED : 0);
        dis.hwndItem = menu_;
        dis.hDC = dc;
        dis.rcItem = r;
        dis.itemData = info.dwItemData;
        ScopedDCState saved(dc);
        SelectObject(dc, Font());
        SetTextColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        SetBkColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
        SendMessage(owner_, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        return;
    }

    // 3. The highlight bar, the mark, the text and its shortcut, the arrow.
    if (hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    Ink ink = InkFor(hot, grayed);
    if (info.fState & MFS_CHECKED) {
        RECT mark{r.left, r.top, r.left + kMarkColumn, r.bottom};
        DrawLabel(dc, MarkFont(), (info.fType & MFT_RADIOCHECK) ? "h" : "b", mark,
                  DT_CENTER | DT_VCENTER | DT_NOPREFIX, ink);
    }
    Caption caption = SplitCaption(info.dwTypeData);
    RECT text{r.left + kMarkColumn, r.top, r.right - kArrowColumn, r.bottom};
    DrawLabel(dc, Font(), caption.text, text, DT_LEFT | DT_VCENTER, ink);
    if (!caption.shortcut.empty())
        DrawLabel(dc, Font(), caption.shortcut, text, DT_RIGHT | DT_VCENTER | DT_NOPREFIX, ink);
    if (info.hSubMenu) {
        RECT arrow{r.right - kArrowColumn, r.top, r.right, r.bottom};
        DrawLabel(dc, ArrowFont(), "4", arrow, DT_CENTER | DT_VCENTER | DT_NOPREFIX, ink);
    }
}

}  // namespace plat::detail
