// Menus: menu bars and drop-down menus as objects with items (captions,
// check and radio marks, enabled state, sub-menus, separators, owner-drawn
// items), and popup-menu tracking: TrackPopupMenuEx shows a drop-down and
// runs the modal menu loop until it closes.
#pragma once

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/win/WinTypes.h"

namespace plat {

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_SYSMENU = 0x2000;
inline constexpr UINT MF_MOUSESELECT = 0x8000;

inline constexpr UINT MIIM_STATE = 0x0001;
inline constexpr UINT MIIM_ID = 0x0002;
inline constexpr UINT MIIM_SUBMENU = 0x0004;
inline constexpr UINT MIIM_DATA = 0x0020;
inline constexpr UINT MIIM_TYPE = 0x0010;
inline constexpr UINT MIIM_STRING = 0x0040;
inline constexpr UINT MIIM_FTYPE = 0x0100;
inline constexpr UINT MFT_STRING = 0x0000;
inline constexpr UINT MFT_OWNERDRAW = 0x0100;
inline constexpr UINT MFT_RADIOCHECK = 0x0200;
inline constexpr UINT MFT_SEPARATOR = 0x0800;
inline constexpr UINT MFS_ENABLED = 0x0000;
inline constexpr UINT MFS_GRAYED = 0x0003;
inline constexpr UINT MFS_DISABLED = MFS_GRAYED;
inline constexpr UINT MFS_CHECKED = 0x0008;
inline constexpr UINT MFS_HILITE = 0x0080;  // set by the menu loop on the highlighted item

// MIIM_TYPE sets type and caption together, MIIM_FTYPE the type alone,
// MIIM_STRING the caption alone. GetMenuItemInfo fills every field. An item
// made with MF_POPUP has its sub-menu's handle value as its id, so commands
// (looked for first) and sub-menu items can both be named MF_BYCOMMAND.
struct MENUITEMINFO {
    UINT fMask = 0;
    UINT fType = MFT_STRING;
    UINT fState = MFS_ENABLED;
    UINT wID = 0;
    HMENU hSubMenu;
    LONG_PTR dwItemData = 0;
    std::string dwTypeData;  // the caption; a tab starts the shortcut text
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);  // sub-menus go with it
BOOL IsMenu(HMENU menu);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, const std::string& text);
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);  // sub-menus stay
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);  // sub-menus are destroyed
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);  // -1 for sub-menus and bad positions
HMENU GetSubMenu(HMENU menu, int position);
BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFO* info);
BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info);
// Return the previous state (MF_CHECKED / MF_GRAYED bits), -1 for no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags);

// A top-level window's menu bar; the frame makes room for it.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);

// Popup-menu tracking.
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_HORIZONTAL = 0x0000;
inline constexpr UINT TPM_VERTICAL = 0x0040;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// The area the menu must leave clear (screen coordinates).
struct TPMPARAMS {
    UINT cbSize = sizeof(TPMPARAMS);
    RECT rcExclude;
};
static_assert(sizeof(TPMPARAMS) == 20);

// Shows `menu` at (x, y) in screen coordinates and runs the menu loop until
// the menu closes. The menu keeps to the screen that holds (x, y): with an
// exclusion rectangle it opens beside it — below or above for TPM_VERTICAL,
// right or left otherwise — on whichever side the screen has room for.
//
// The owner hears WM_ENTERMENULOOP and WM_INITMENU, then WM_INITMENUPOPUP
// before each drop-down or sub-menu is shown (and WM_MEASUREITEM for its
// owner-drawn items), WM_DRAWITEM for them, WM_MENUSELECT on every change of
// the highlight, WM_MENUCHAR for a character no item answers to (its answer
// is obeyed), and WM_UNINITMENUPOPUP, WM_MENUSELECT (0xFFFF, no menu) and
// WM_EXITMENULOOP as it closes. WM_CANCELMODE sent or posted to the owner
// closes the menu. With TPM_NONOTIFY the owner hears none of these but the
// drawing messages.
//
// Keys: Up and Down (past separators and grey items, round the ends), Home,
// End, Right into a sub-menu, Left out of it, Enter, Escape (one level), and
// an item's access key (its caption's '&' letter, owner-drawn items that
// keep a caption included). The pointer highlights, opens a sub-menu after
// a rest or a press, and chooses on release; a press outside the menu
// closes it and goes no further.
//
// The loop takes every message through TakeModalMessage(MSGF_MENU), so the
// thread's message-filter hooks see each one first and may swallow it.
// Mouse messages inside the loop carry screen coordinates in lParam as well
// as in pt, and go to the menu loop's own window.
//
// With TPM_RETURNCMD it returns the chosen item's id (0 for none); otherwise
// it returns TRUE when an item was chosen, and the choice reaches the owner
// as a posted WM_COMMAND (not with TPM_NONOTIFY). 0 also when the menu
// cannot be shown (a bad menu, owner or TPMPARAMS size, or another menu is
// already open).
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params);
// Closes the menu that is open, as a press of Escape on every level would.
BOOL EndMenu();

// WM_MENUCHAR answers, in the high word of the result.
inline constexpr LRESULT MNC_IGNORE = 0;
inline constexpr LRESULT MNC_CLOSE = 1;
inline constexpr LRESULT MNC_EXECUTE = 2;  // choose (or open) the item at the low word's position
inline constexpr LRESULT MNC_SELECT = 3;   // highlight the item at the low word's position
inline constexpr LRESULT MAKELRESULT(int lo, int hi) { return MAKELPARAM(lo, hi); }

// Owner-drawn items.
inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;

// WM_MEASUREITEM: the owner fills in the item's size. The system adds the
// width of the check-mark column to itemWidth, as it does for every item.
struct MEASUREITEMSTRUCT {
    UINT CtlType = ODT_MENU;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    LONG_PTR itemData = 0;
};

// WM_DRAWITEM: the owner draws the item into hDC (the menu window's DC)
// within rcItem (its coordinates).
struct DRAWITEMSTRUCT {
    UINT CtlType = ODT_MENU;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = ODA_DRAWENTIRE;
    UINT itemState = 0;
    HMENU hwndItem;  // for a menu item: the menu that holds it
    HDC hDC;
    RECT rcItem;
    LONG_PTR itemData = 0;
};

}  // namespace plat
