// One open drop-down of the menu loop: a top-level popup window owned by the
// menu's owner that never takes the activation. It measures the menu's items
// when it is made (asking the owner about owner-drawn ones), paints them in
// the classic look, keeps the highlighted item (MFS_HILITE on the item too,
// as owner-drawn code reads it there) and says which item lies under a
// point. What the keys and the mouse do is the menu loop's business.
#pragma once

#include <vector>

#include "platform/win/Menus.h"
#include "platform/win/Win.h"

namespace plat::detail {

class PopupMenu {
  public:
    PopupMenu(HMENU menu, HWND owner);
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    HMENU Menu() const { return menu_; }
    HWND hWnd() const { return hwnd_; }
    SIZE Size() const { return size_; }
    // Moves the window to `topLeft` (screen) and shows it on top.
    void Show(POINT topLeft);

    int Count() const { return static_cast<int>(rows_.size()); }
    // The item under a screen point, -1 for none (the border).
    int ItemAt(POINT screen) const;
    bool Contains(POINT screen) const;
    // An item's rectangle on the screen.
    RECT ItemRectOnScreen(int position) const;
    MENUITEMINFO Item(int position) const;
    bool IsSeparator(int position) const;
    // Can be highlighted by the keyboard and chosen: not a separator, not grayed.
    bool IsSelectable(int position) const;
    // The first selectable item after (`step` 1) or before (-1) `from`,
    // wrapping round; -1 when there is none.
    int NextSelectable(int from, int step) const;

    int Hot() const { return hot_; }
    void SetHot(int position);

  private:
    struct Row {
        RECT rect;  // client coordinates
        bool separator = false;
        bool ownerDrawn = false;
    };
    static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Measure();
    void Paint(HDC dc, const RECT& damage);
    void PaintItem(HDC dc, int position);
    void Invalidate(int position);
    void MarkHilite(int position, bool on);

    HMENU menu_;
    HWND owner_;
    HWND hwnd_;
    SIZE size_;
    std::vector<Row> rows_;
    int hot_ = -1;
};

}  // namespace plat::detail
