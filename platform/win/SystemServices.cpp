// System metrics of the classic look at 96 dpi, the screens, message boxes
// and ending the program.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/win/Host.h"
#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

namespace {

struct Metric {
    int index;
    int value;
};
constexpr Metric kFixedMetrics[] = {
    {SM_CXVSCROLL, 16},  {SM_CYHSCROLL, 16},   {SM_CYCAPTION, 19},   {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},    {SM_CXDLGFRAME, 3},   {SM_CYDLGFRAME, 3},   {SM_CYVTHUMB, 16},
    {SM_CXHTHUMB, 16},   {SM_CXICON, 32},      {SM_CYICON, 32},      {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},   {SM_CYMENU, 19},      {SM_CYVSCROLL, 16},   {SM_CXHSCROLL, 16},
    {SM_CXMIN, 112},     {SM_CYMIN, 27},       {SM_CXSIZE, 18},      {SM_CYSIZE, 18},
    {SM_CXFRAME, 4},     {SM_CYFRAME, 4},      {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4},
    {SM_CXEDGE, 2},      {SM_CYEDGE, 2},       {SM_CXSMICON, 16},    {SM_CYSMICON, 16},
    {SM_CYSMCAPTION, 16}, {SM_CXSMSIZE, 12},   {SM_CYSMSIZE, 15},    {SM_CXMENUSIZE, 18},
    {SM_CYMENUSIZE, 18}, {SM_CXMENUCHECK, 13}, {SM_CYMENUCHECK, 13},
};

std::function<int(const MessageBoxCall&)> g_messageBoxImplementation;
std::function<int(const MessageBoxCall&)> g_messageBoxTestHandler;
std::function<void(int)> g_endProgramTestHandler;

RECT VirtualScreen() {
    auto screens = GetScreens();
    RECT all = screens.empty() ? RECT{0, 0, 1024, 768} : screens.front();
    for (const RECT& s : screens)
        all = {std::min(all.left, s.left), std::min(all.top, s.top), std::max(all.right, s.right),
               std::max(all.bottom, s.bottom)};
    return all;
}

}  // namespace

std::vector<RECT> GetScreens() {
    auto screens = CurrentHost().Screens();
    if (screens.empty()) screens.push_back({0, 0, 1024, 768});
    return screens;
}

int GetSystemMetrics(int index) {
    RECT primary = GetScreens().front();
    switch (index) {
        case SM_CXSCREEN: return primary.Width();
        case SM_CYSCREEN: return primary.Height();
        case SM_CXFULLSCREEN: return primary.Width();
        case SM_CYFULLSCREEN: return primary.Height() - 19;
        case SM_XVIRTUALSCREEN: return VirtualScreen().left;
        case SM_YVIRTUALSCREEN: return VirtualScreen().top;
        case SM_CXVIRTUALSCREEN: return VirtualScreen().Width();
        case SM_CYVIRTUALSCREEN: return VirtualScreen().Height();
        case SM_CMONITORS: return static_cast<int>(GetScreens().size());
        default: break;
    }
    for (const Metric& m : kFixedMetrics)
        if (m.index == index) return m.value;
    return 0;
}

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    MessageBoxCall call{owner, text, caption, type};
    if (g_messageBoxTestHandler) return g_messageBoxTestHandler(call);
    if (g_messageBoxImplementation) return g_messageBoxImplementation(call);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return IDOK;
}

void SetMessageBoxImplementation(std::function<int(const MessageBoxCall&)> implementation) {
    g_messageBoxImplementation = std::move(implementation);
}

void EndProgramNow(int exitCode) {
    if (g_endProgramTestHandler) {
        g_endProgramTestHandler(exitCode);
        return;
    }
    // Every note is already in the database by the time the program ends;
    // nothing in memory needs unwinding.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

namespace detail {

void SetMessageBoxTestHandler(std::function<int(const MessageBoxCall&)> handler) {
    g_messageBoxTestHandler = std::move(handler);
}

void SetEndProgramTestHandler(std::function<void(int)> handler) {
    g_endProgramTestHandler = std::move(handler);
}

}  // namespace detail
}  // namespace plat
