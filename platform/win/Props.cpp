// Window properties: named pointer-sized values kept on a window.
#include <algorithm>

#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

using detail::WindowSystem;

BOOL SetProp(HWND hwnd, const std::string& name, LONG_PTR value) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(hwnd);
    if (!w || name.empty()) return FALSE;
    auto existing = w->props.find(name);
    if (existing != w->props.end()) {
        existing->second = value;
        return TRUE;
    }
    // Tests can make the window's property store run out of room.
    if (system.propWritesBeforeFailure == 0) return FALSE;
    if (system.propWritesBeforeFailure > 0) --system.propWritesBeforeFailure;
    w->props.emplace(name, value);
    return TRUE;
}

LONG_PTR GetProp(HWND hwnd, const std::string& name) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w) return 0;
    auto it = w->props.find(name);
    return it == w->props.end() ? 0 : it->second;
}

LONG_PTR RemoveProp(HWND hwnd, const std::string& name) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w) return 0;
    auto it = w->props.find(name);
    if (it == w->props.end()) return 0;
    LONG_PTR value = it->second;
    w->props.erase(it);
    return value;
}

std::vector<std::pair<std::string, LONG_PTR>> EnumProps(HWND hwnd) {
    std::vector<std::pair<std::string, LONG_PTR>> all;
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w) return all;
    all.assign(w->props.begin(), w->props.end());
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace plat
