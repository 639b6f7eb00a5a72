// The default frame's menu bar: the window's menu (SetMenu) as a row of
// titles in the band the frame layout reserves. A title lights up under the
// pointer; a click on it, Alt or F10 and then the arrow keys, or Alt with
// its access key open it through the menu loop, which moves between the
// titles with Left and Right and as the pointer passes over them.
#pragma once

#include <vector>

#include "platform/win/MenuBarSite.h"
#include "platform/win/Win.h"

namespace plat::detail {

class MenuBar : public MenuBarSite {
  public:
    explicit MenuBar(HWND hwnd);

    // One rectangle per item of the window's menu, in window coordinates;
    // empty for an item with no place on the bar (a separator, or a title
    // past the bar's end).
    static std::vector<RECT> TitleRects(HWND hwnd);
    // Draws the bar into a DC of the whole window.
    static void Paint(HWND hwnd, HDC windowDC);
    // The pointer moved over the window's frame; `hit` is its hit-test code.
    static void PointerMoved(HWND hwnd, POINT screen, LRESULT hit);
    // SC_MOUSEMENU: a press on the bar at a screen point.
    static void TrackMouse(HWND hwnd, POINT screen);
    // SC_KEYMENU: Alt or F10 alone (0), or Alt with a character.
    static void TrackKeyboard(HWND hwnd, char32_t ch);

    HMENU Menu() const override;
    RECT TitleRect(int index) const override;
    void ShowTitle(int index, bool open) override;

  private:
    static void Track(HWND hwnd, int title, bool open, bool selectFirst);
    static void SetHot(HWND hwnd, int title);
    static int TitleAt(HWND hwnd, POINT screen);
    static void Repaint(HWND hwnd);
    static void Poll(HWND, UINT, UINT_PTR, DWORD);

    HWND hwnd_;
    std::vector<RECT> titles_;  // screen coordinates, taken when the loop starts
};

}  // namespace plat::detail
