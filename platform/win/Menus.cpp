/*
 * Keeps every menu in one table, keyed by handle value, where each menu is a list of items whose
 * MENUITEMINFO holds type, state, id, sub-menu and caption. Handles come from a counter that only
 * grows, so a destroyed handle is never handed out again and lookups of it fail. Each public call
 * first looks the handle up and returns its failure value when the handle is unknown. A sub-menu
 * item holds only its child's handle. AppendMenu and SetMenuItemInfo refuse a child that already
 * holds the parent, so the nesting stays a tree. A window's menu bar is kept as the handle value
 * in the window's id field.
 */
#include "platform/win/Menus.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

namespace {

struct MenuItem {
    MENUITEMINFO info;
};

struct MenuObject {
    bool popup = false;
    std::vector<MenuItem> items;
};

struct MenuTable {
    std::unordered_map<int32_t, MenuObject> menus;
    int32_t next = 1;  // menu handles only grow
};

// A function-local static, built on first use and shared by every call.
MenuTable& Menus() {
    static MenuTable table;
    return table;
}

MenuObject* Find(HMENU menu) {
    auto& menus = Menus().menus;
    auto it = menus.find(menu.value);
    return it == menus.end() ? nullptr : &it->second;
}

// The first call returns handle 1 and the next returns 2. operator[] inserts an empty MenuObject,
// and only its popup flag is set.
HMENU Create(bool popup) {
    auto& table = Menus();
    HMENU menu(table.next++);
    table.menus[menu.value].popup = popup;
    return menu;
}

// The item named by position, or by command id. Commands are unique across
// a menu tree, so the search goes into sub-menus: first for a command with
// the id, then for a sub-menu item with it.
MenuItem* FindById(HMENU menu, UINT id, bool subMenuItems, HMENU* owner) {
    MenuObject* m = Find(menu);
    if (!m) return nullptr;
    for (auto& entry : m->items) {
        bool isSubMenuItem = static_cast<bool>(entry.info.hSubMenu);
        // Separators are never matched by id.
        bool named = entry.info.wID == id && !(entry.info.fType & MFT_SEPARATOR);
        if (named && isSubMenuItem == subMenuItems) {
            // `owner` receives the menu that directly holds the item, which may lie below `menu`.
            // Remove needs it to erase from the right list.
            if (owner) *owner = menu;
            return &entry;
        }
        // Depth-first: an earlier item's sub-tree is searched before any later sibling.
        if (isSubMenuItem)
            if (MenuItem* inner = FindById(entry.info.hSubMenu, id, subMenuItems, owner)) return inner;
    }
    return nullptr;
}

// By position, only the menu's own items count: position 3 in a three-item menu fails. By command,
// a plain command beats a sub-menu item with the same id.
MenuItem* Locate(HMENU menu, UINT item, bool byPosition, HMENU* owner = nullptr) {
    MenuObject* m = Find(menu);
    if (!m) return nullptr;
    if (byPosition) {
        if (item >= m->items.size()) return nullptr;
        if (owner) *owner = menu;
        return &m->items[item];
    }
    if (MenuItem* command = FindById(menu, item, false, owner)) return command;
    return FindById(menu, item, true, owner);
}

// Whether `target` is `tree` or lies anywhere below it. Menus never hold
// themselves (that is refused), so the walk ends.
bool Holds(HMENU tree, HMENU target) {
    if (tree == target) return true;
    MenuObject* m = Find(tree);
    if (!m) return false;
    for (auto& entry : m->items)
        if (entry.info.hSubMenu && Holds(entry.info.hSubMenu, target)) return true;
    return false;
}

void Remove(HMENU menu, UINT item, UINT flags, bool destroySubMenu) {
    HMENU owner;
    MenuItem* entry = Locate(menu, item, (flags & MF_BYPOSITION) != 0, &owner);
    if (!entry) return;
    // Saved before the erase, which invalidates `entry`.
    HMENU sub = entry->info.hSubMenu;
    MenuObject* m = Find(owner);
    // The index is the pointer's offset in the owner's vector, not `item`, because the item may
    // have been found by command deeper in the tree.
    m->items.erase(m->items.begin() + (entry - m->items.data()));
    if (destroySubMenu && sub) DestroyMenu(sub);
}

DWORD StateBits(const MENUITEMINFO& info) {
    // Maps the stored MFS_* bits to MF_* flags. For example, MFS_CHECKED|MFS_GRAYED gives
    // MF_CHECKED|MF_GRAYED = 0x0009.
    return ((info.fState & MFS_CHECKED) ? MF_CHECKED : 0) | ((info.fState & MFS_GRAYED) ? MF_GRAYED : 0);
}

}  // namespace

HMENU CreateMenu() { return Create(false); }
HMENU CreatePopupMenu() { return Create(true); }

BOOL DestroyMenu(HMENU menu) {
    MenuObject* m = Find(menu);
    if (!m) return FALSE;
    // Sub-menu handles are copied out first, because erasing the entry destroys the items that
    // hold them.
    std::vector<HMENU> subs;
    for (auto& entry : m->items)
        if (entry.info.hSubMenu) subs.push_back(entry.info.hSubMenu);
    Menus().menus.erase(menu.value);
    // A sub-menu that is already gone makes the recursive call return FALSE, and that result is
    // ignored.
    for (HMENU sub : subs) DestroyMenu(sub);
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return Find(menu) ? TRUE : FALSE; }

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, const std::string& text) {
    MenuObject* m = Find(menu);
    if (!m) return FALSE;
    MenuItem entry;
    // When flags name both, separator wins over owner-drawn.
    entry.info.fType = (flags & MF_SEPARATOR) ? MFT_SEPARATOR : (flags & MF_OWNERDRAW) ? MFT_OWNERDRAW : MFT_STRING;
    entry.info.fState = ((flags & MF_CHECKED) ? MFS_CHECKED : 0) | ((flags & (MF_GRAYED | MF_DISABLED)) ? MFS_GRAYED : 0);
    if (flags & MF_POPUP) {
        HMENU sub(static_cast<int32_t>(idOrSubMenu));
        // A menu inside itself would have no end.
        if (!Find(sub) || Holds(sub, menu)) return FALSE;
        entry.info.hSubMenu = sub;
        entry.info.wID = static_cast<UINT>(sub.value);
    } else {
        entry.info.wID = static_cast<UINT>(idOrSubMenu);
    }
    // Separators keep no caption, whatever `text` says.
    entry.info.dwTypeData = (flags & MF_SEPARATOR) ? std::string() : text;
    m->items.push_back(std::move(entry));
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) {
    // Looks up first so a missing item returns FALSE; Remove then repeats the lookup.
    if (!Locate(menu, item, (flags & MF_BYPOSITION) != 0)) return FALSE;
    Remove(menu, item, flags, false);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
    if (!Locate(menu, item, (flags & MF_BYPOSITION) != 0)) return FALSE;
    Remove(menu, item, flags, true);
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    MenuObject* m = Find(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    MenuItem* entry = position < 0 ? nullptr : Locate(menu, static_cast<UINT>(position), true);
    if (!entry || entry->info.hSubMenu) return static_cast<UINT>(-1);
    return entry->info.wID;
}

HMENU GetSubMenu(HMENU menu, int position) {
    MenuItem* entry = position < 0 ? nullptr : Locate(menu, static_cast<UINT>(position), true);
    return entry ? entry->info.hSubMenu : HMENU();
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFO* info) {
    MenuItem* entry = Locate(menu, item, byPosition != FALSE);
    if (!entry || !info) return FALSE;
    // The caller's mask survives the whole-struct copy, so every field is filled regardless of it.
    UINT mask = info->fMask;
    *info = entry->info;
    info->fMask = mask;
    return TRUE;
}

BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info) {
    MenuItem* entry = Locate(menu, item, byPosition != FALSE);
    if (!entry || !info) return FALSE;
    // Checked before any field is written, so a refused sub-menu leaves the item unchanged.
    if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu && (!Find(info->hSubMenu) || Holds(info->hSubMenu, menu)))
        return FALSE;
    if (info->fMask & MIIM_STATE) entry->info.fState = info->fState;
    if (info->fMask & MIIM_ID) entry->info.wID = info->wID;
    if (info->fMask & MIIM_SUBMENU) entry->info.hSubMenu = info->hSubMenu;
    if (info->fMask & MIIM_DATA) entry->info.dwItemData = info->dwItemData;
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) entry->info.fType = info->fType;
    if (info->fMask & (MIIM_STRING | MIIM_TYPE)) entry->info.dwTypeData = info->dwTypeData;
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* entry = Locate(menu, item, (flags & MF_BYPOSITION) != 0);
    if (!entry) return static_cast<DWORD>(-1);
    // Only the old check bit is returned, 0x0008 or 0. Grey state is left out.
    DWORD old = StateBits(entry->info) & MF_CHECKED;
    entry->info.fState = (entry->info.fState & ~MFS_CHECKED) | ((flags & MF_CHECKED) ? MFS_CHECKED : 0);
    return old;
}

DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* entry = Locate(menu, item, (flags & MF_BYPOSITION) != 0);
    if (!entry) return static_cast<DWORD>(-1);
    // Only the old grey bit, MF_GRAYED, is returned. MF_DISABLED is never reported back.
    DWORD old = StateBits(entry->info) & MF_GRAYED;
    entry->info.fState = (entry->info.fState & ~MFS_GRAYED) | ((flags & (MF_GRAYED | MF_DISABLED)) ? MFS_GRAYED : 0);
    return old;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    auto* w = detail::WindowSystem::Get().Find(hwnd);
    // Child windows take no menu bar. A null menu passes and clears the bar.
    if (!w || (w->style & WS_CHILD) || (menu && !Find(menu))) return FALSE;
    w->id = menu.value;
    // The menu bar takes room from the client area.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    auto* w = detail::WindowSystem::Get().Find(hwnd);
    if (!w || (w->style & WS_CHILD)) return nullptr;
    return HMENU(static_cast<int32_t>(w->id));
}

BOOL DrawMenuBar(HWND hwnd) {
    // Windows without a menu bar get FALSE and no redraw.
    if (!GetMenu(hwnd)) return FALSE;
    return RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

}  // namespace plat
