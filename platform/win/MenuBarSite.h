// What the menu loop needs of a menu bar it runs: the bar's menu, where its
// titles are on the screen, and a way to show which title is highlighted
// and whether its drop-down is open. The default frame's bar is one.
#pragma once

#include "platform/win/WinTypes.h"

namespace plat::detail {

class MenuBarSite {
  public:
    virtual ~MenuBarSite() = default;

    virtual HMENU Menu() const = 0;
    // The title of item `index` of the menu in screen coordinates; empty
    // when it has no place on the bar.
    virtual RECT TitleRect(int index) const = 0;
    // Title `index` (-1: none) is highlighted; `open`: its drop-down is open.
    virtual void ShowTitle(int index, bool open) = 0;
};

}  // namespace plat::detail
