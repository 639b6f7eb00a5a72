// The modal menu loop behind TrackPopupMenuEx and the default frame's menu
// bar. It owns the open drop-downs (one PopupMenu per level, outermost
// first), takes every message through TakeModalMessage(MSGF_MENU) while the
// menu is open, moves the highlight by keys and pointer, opens and closes
// sub-menus, tells the owner what happens, and ends when an item is chosen
// or the menu is closed. One loop runs at a time.
#pragma once

#include <memory>
#include <vector>

#include "platform/win/MenuBarSite.h"
#include "platform/win/Menus.h"
#include "platform/win/PopupMenu.h"
#include "platform/win/Win.h"

namespace plat::detail {

class MenuTracker {
  public:
    // A sub-menu opens when the pointer has rested this long on its item.
    static constexpr UINT kShowDelayMs = 400;

    struct Outcome {
        bool chosen = false;
        UINT id = 0;
    };

    // `flags` are TrackPopupMenuEx's (buttons, TPM_NONOTIFY).
    MenuTracker(HWND owner, UINT flags);
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // The loop that runs now, nullptr when no menu is open.
    static MenuTracker* Active();
    HWND Owner() const { return owner_; }

    // Shows `menu` at `at` (aligned by the TPM_* flags), clear of `exclude`
    // when given, and runs the loop until the menu closes.
    Outcome RunPopup(HMENU menu, POINT at, const RECT* exclude);
    // Runs a menu bar: `title` highlighted, its drop-down open when `open`,
    // with its first item highlighted when `selectFirst`.
    Outcome RunBar(MenuBarSite& bar, int title, bool open, bool selectFirst);
    // Closes the menu; the loop ends at its next turn.
    void Cancel();

  private:
    struct Level {
        HMENU menu;
        std::unique_ptr<PopupMenu> popup;
        int parentItem = -1;  // the item of the level above that opened it
    };

    template <class OpenFirst>
    Outcome Run(HMENU topMenu, OpenFirst openFirst);
    void Handle(MSG& msg);
    bool StillOpen() const;
    LRESULT Notify(UINT msg, WPARAM wParam, LPARAM lParam);
    void Choose(UINT id);

    // Levels.
    bool OpenLevel(HMENU menu, int parentItem, POINT at, UINT placeFlags, const RECT& exclude,
                   bool selectFirst);
    void OpenSubMenu(int level, bool selectFirst);
    void CloseFrom(int level);
    int Deepest() const { return static_cast<int>(levels_.size()) - 1; }
    bool OpensSubMenu(int level, int item) const;
    bool OwnsOpenLevel(int level, int item) const;
    void SetHot(int level, int item, bool byMouse);
    void Execute(int level, int item);
    void MenuSelect(HMENU menu, int item, bool byMouse);

    // The bar.
    int TitleAt(POINT screen) const;
    int Neighbour(int step) const;
    void SetTitle(int title, bool byMouse);
    void SwitchTitle(int title, bool selectFirst);
    void OpenTitle(int title, bool selectFirst);

    // Input.
    void OnKeyDown(int vk, LPARAM lParam);
    void OnKeyUp(int vk);
    void OnBarKey(int vk);
    void OnChar(char32_t ch);
    void ObeyMenuChar(LRESULT answer);
    void OnMouse(UINT message, POINT pt);
    void OnHover(int level, int item, int title);
    void PressItem(int level, int item);
    void PressTitle(int title);
    void ScheduleRest(int level);
    void CancelRest();
    void OnRest();
    static void RestTimerProc(HWND, UINT, UINT_PTR, DWORD);

    HWND owner_;
    UINT flags_;
    bool notify_;
    MenuBarSite* bar_ = nullptr;
    int title_ = -1;
    std::vector<Level> levels_;
    HWND loopWindow_;
    int restLevel_ = -1;  // the level whose highlighted item waits for the rest timer
    int armedKey_ = 0;    // F10 pressed alone: releasing it closes the menu
    bool hotByMouse_ = false;  // the last highlight followed the pointer, not a key
    bool ending_ = false;
    Outcome outcome_;
};

}  // namespace plat::detail
