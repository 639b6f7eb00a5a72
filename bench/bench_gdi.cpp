// Drawing speed: a full-screen blit, and a full repaint of a window the size
// of the main window with its frame and about a hundred short texts.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/host/testdriver/TestDriver.h"

namespace {

using namespace plat;

void BitBltFullScreen(benchmark::State& state) {
    test::ResetPlatform();
    HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
    HBITMAP a = CreateCompatibleBitmap(src, 1024, 768), b = CreateCompatibleBitmap(dst, 1024, 768);
    SelectObject(src, a);
    SelectObject(dst, b);
    for (auto _ : state) {
        BitBlt(dst, 0, 0, 1024, 768, src, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
    DeleteDC(src);
    DeleteDC(dst);
    DeleteObject(a);
    DeleteObject(b);
}
BENCHMARK(BitBltFullScreen);

HFONT g_font;

LRESULT TextSheetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HFONT old = SelectObject(dc, g_font);
    SetBkMode(dc, TRANSPARENT);
    // A month grid's worth of short texts and a few lines of descriptions.
    for (int i = 0; i < 100; ++i) {
        RECT cell{(i % 7) * 33, 20 + (i / 7) * 18, (i % 7) * 33 + 33, 38 + (i / 7) * 18};
        std::string text = i % 10 == 9 ? "Desember" : std::to_string(i % 31 + 1);
        DrawText(dc, text, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return 0;
}

void FullRepaintOfMainWindowSize(benchmark::State& state) {
    test::ResetPlatform();
    LOGFONT lf;
    lf.lfHeight = -11;
    lf.lfFaceName = "Tahoma";
    g_font = CreateFontIndirect(&lf);
    WNDCLASS wc;
    wc.lpfnWndProc = TextSheetProc;
    wc.lpszClassName = "TextSheet";
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    RegisterClass(wc);
    HWND hwnd = CreateWindowEx(0, "TextSheet", "Zelto Indonesian Calendar",
                               WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 0, 0, 236, 638,
                               nullptr, nullptr, nullptr, nullptr);
    PumpMessages();
    for (auto _ : state) {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
    }
    DestroyWindow(hwnd);
    DeleteObject(g_font);
}
BENCHMARK(FullRepaintOfMainWindowSize)->Unit(benchmark::kMicrosecond);

}  // namespace
