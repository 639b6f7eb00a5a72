// The default frame's menu bar on the headless host: a click on a title
// until its drop-down is on the screen, painted. The menu loop then waits
// for input; none comes, so it closes the drop-down before the next round.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/host/testdriver/TestDriver.h"
#include "platform/win/MenuBar.h"
#include "platform/win/Menus.h"

namespace {

using namespace plat;

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The program's File menu: Skin with three skins, Update..., a line, Exit.
HMENU ProgramMenu() {
    HMENU skin = CreatePopupMenu();
    AppendMenu(skin, MF_STRING | MF_CHECKED, 11, "Blue");
    AppendMenu(skin, MF_STRING, 12, "Olive");
    AppendMenu(skin, MF_STRING, 13, "Silver");
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_POPUP, static_cast<UINT_PTR>(skin.value), "&Skin");
    AppendMenu(file, MF_STRING, 20, "&Update...");
    AppendMenu(file, MF_SEPARATOR, 0, "");
    AppendMenu(file, MF_STRING, 21, "E&xit");
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, static_cast<UINT_PTR>(file.value), "&File");
    return bar;
}

void OpenDropDownByTitleClick(benchmark::State& state) {
    test::ResetPlatform();
    WNDCLASS wc;
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "BenchFrame";
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    RegisterClass(wc);
    HWND frame = CreateWindowEx(0, "BenchFrame", "Zelto Indonesian Calendar",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 250, 660, nullptr,
                                nullptr, nullptr, nullptr);
    SetMenu(frame, ProgramMenu());
    PumpMessages();
    RECT title = detail::MenuBar::TitleRects(frame).at(0), window;
    GetWindowRect(frame, &window);
    POINT click{window.left + (title.left + title.right) / 2,
                window.top + (title.top + title.bottom) / 2};

    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    double seconds = 0;
    bool shown = false;
    test::SetIdleHandler([&] {
        // The loop waits only once everything pending is painted.
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        HWND menu = FindWindowEx(nullptr, nullptr, "#32768", "");
        shown = IsWindowVisible(menu) && test::WindowPixel(menu, 1, 1) == RGB(255, 255, 255);
        return false;
    });
    for (auto _ : state) {
        start = Clock::now();
        test::Click(click.x, click.y);
        state.SetIterationTime(seconds);
        if (!shown) {
            state.SkipWithError("the drop-down was not shown");
            break;
        }
    }
    test::SetIdleHandler(nullptr);
    test::ResetPlatform();
}
BENCHMARK(OpenDropDownByTitleClick)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
