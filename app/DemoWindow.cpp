#include "app/DemoWindow.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/shell/AppFolder.h"
#include "platform/shell/ErrObject.h"
#include "platform/shell/LoadPicture.h"

namespace zelto {

using namespace plat;

namespace {

constexpr COLORREF kPanel = RGB(233, 238, 252);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kSilver = RGB(192, 192, 192);

struct DemoState {
    std::shared_ptr<StdPicture> logo;
    HFONT text;
    HFONT bold;
};

HFONT MakeFont(int pixels, bool bold) {
    LOGFONT lf;
    lf.lfHeight = -pixels;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfFaceName = "Tahoma";
    return CreateFontIndirect(&lf);
}

void DrawText(HDC dc, const std::string& text, RECT r, UINT format, COLORREF color) {
    SetTextColor(dc, color);
    plat::DrawText(dc, text, -1, &r, format | DT_SINGLELINE | DT_NOPREFIX);
}

// December 2009 as a month grid: Sunday first, Sundays and a holiday in red,
// neighbour-month days in silver, today on a navy box.
void PaintMonth(HDC dc, const DemoState& state, int left, int top) {
    static const char* kDays[] = {"Min", "Sen", "Sel", "Rab", "Kam", "Jum", "Sab"};
    constexpr int kCell = 30, kRow = 16;
    SelectObject(dc, state.bold);
    RECT title{left, top, left + 7 * kCell, top + 18};
    HBRUSH navy = CreateSolidBrush(kNavy);
    FillRect(dc, &title, navy);
    DrawText(dc, "Desember 2009", title, DT_CENTER | DT_VCENTER, RGB(255, 255, 255));
    SelectObject(dc, state.text);
    for (int d = 0; d < 7; ++d) {
        RECT cell{left + d * kCell, top + 20, left + (d + 1) * kCell, top + 20 + kRow};
        DrawText(dc, kDays[d], cell, DT_CENTER, d == 0 ? kRed : kNavy);
    }
    MoveToEx(dc, left, top + 37, nullptr);
    HPEN line = CreatePen(PS_SOLID, 1, kNavy);
    HPEN oldPen = SelectObject(dc, line);
    LineTo(dc, left + 7 * kCell, top + 37);
    // 29 and 30 November lead in; 1 to 31 December; then January.
    for (int i = 0; i < 42; ++i) {
        int day = i < 2 ? 29 + i : i - 1 <= 31 ? i - 1 : i - 32;
        bool inMonth = i >= 2 && i - 1 <= 31;
        RECT cell{left + (i % 7) * kCell, top + 40 + (i / 7) * kRow, left + (i % 7 + 1) * kCell,
                  top + 40 + (i / 7 + 1) * kRow};
        COLORREF color = !inMonth ? kSilver : (i % 7 == 0 || day == 25 || day == 18) ? kRed : RGB(0, 0, 0);
        if (inMonth && day == 5) {
            RECT marker = cell;
            InflateRect(&marker, -4, 0);
            FillRect(dc, &marker, navy);
            color = kYellow;
        }
        DrawText(dc, std::to_string(day), cell, DT_CENTER | DT_VCENTER, color);
    }
    SelectObject(dc, oldPen);
    DeleteObject(line);
    DeleteObject(navy);
}

void Paint(HWND hwnd, const DemoState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH panel = CreateSolidBrush(kPanel);
    FillRect(dc, &client, panel);
    DeleteObject(panel);
    SetBkMode(dc, TRANSPARENT);
    HFONT oldFont = SelectObject(dc, state.text);

    PaintMonth(dc, state, 8, 8);

    // The special dates of the month, under a sunken edge.
    RECT box{8, 160, client.right - 8, 214};
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    SelectObject(dc, state.text);
    DrawText(dc, "18 Desember : Tahun Baru Hijriyah 1431 H", {box.left + 4, box.top + 4, box.right - 4, box.top + 18},
             DT_END_ELLIPSIS, kRed);
    DrawText(dc, "25 Desember : Hari Raya Natal", {box.left + 4, box.top + 20, box.right - 4, box.top + 34},
             DT_END_ELLIPSIS, kRed);
    SelectObject(dc, state.bold);
    DrawText(dc, "Today", {box.left + 4, box.top + 36, box.right - 4, box.bottom}, 0, kNavy);

    // The logo, if the picture is beside the program.
    if (state.logo) {
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP old = SelectObject(memory, state.logo->Handle());
        BitBlt(dc, client.right - 8 - state.logo->Width(), 222, state.logo->Width(), state.logo->Height(), memory, 0,
               0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    SelectObject(dc, state.text);
    DrawText(dc, "Sabtu, 05 Desember 2009", {8, 224, client.right - 90, 240}, DT_END_ELLIPSIS, kNavy);
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT DemoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<DemoState*>(GetWindowLong(hwnd, GWL_USERDATA));
    switch (msg) {
        case WM_CREATE: {
            auto* created = new DemoState;
            created->text = MakeFont(11, false);
            created->bold = MakeFont(11, true);
            try {
                created->logo = LoadPicture(AppFolder() + "/logo.gif");
            } catch (const ErrObject& e) {
                std::fprintf(stderr, "ZeltoTask: no logo (%s)\n", e.what());
            }
            SetWindowLong(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(created));
            return 0;
        }
        case WM_PAINT:
            if (state) Paint(hwnd, *state);
            return 0;
        case WM_DESTROY:
            if (state) {
                DeleteObject(state->text);
                DeleteObject(state->bold);
                delete state;
                SetWindowLong(hwnd, GWL_USERDATA, 0);
            }
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

HWND CreateDemoWindow() {
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc;
        wc.lpfnWndProc = DemoProc;
        wc.lpszClassName = "ZeltoDemo";
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        registered = RegisterClass(wc) != FALSE;
    }
    // Client area 236 x 250 under the default caption and fixed frame.
    return CreateWindowEx(0, "ZeltoDemo", "Zelto Indonesian Calendar",
                          WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 80, 60, 236 + 6,
                          250 + 6 + 18, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace zelto
