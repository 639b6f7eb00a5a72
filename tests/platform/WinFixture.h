// A headless platform with a window class whose procedure records every
// message it sees, for tests of the window services.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/testdriver/TestDriver.h"
#include "platform/win/Win.h"

namespace wintest {

using namespace plat;

struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Seen>& Log() {
    static std::vector<Seen> log;
    return log;
}

// Lets a test answer one message of the recording class its own way.
inline std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>& Override() {
    static std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> handler;
    return handler;
}

inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Log().push_back({hwnd, msg, wParam, lParam});
    if (Override())
        if (auto answer = Override()(hwnd, msg, wParam, lParam)) return *answer;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class WinTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetPlatform();
        Log().clear();
        Override() = nullptr;
        WNDCLASS wc;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "Recorder";
        ASSERT_TRUE(RegisterClass(wc));
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = "DoubleClicker";
        ASSERT_TRUE(RegisterClass(wc));
    }
    void TearDown() override {
        Override() = nullptr;
        test::ResetPlatform();
    }

    // A captioned top-level window at (x, y), visible and active.
    HWND TopLevel(int x = 100, int y = 100, int w = 300, int h = 200, DWORD style = WS_OVERLAPPEDWINDOW) {
        return CreateWindowEx(0, "Recorder", "top", style | WS_VISIBLE, x, y, w, h, nullptr, nullptr,
                              nullptr, nullptr);
    }
    HWND Child(HWND parent, int x, int y, int w, int h, const char* cls = "Recorder") {
        return CreateWindowEx(0, cls, "child", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, nullptr,
                              nullptr, nullptr);
    }

    // The messages (of the listed kinds, or all) seen since the log was cleared.
    static std::vector<UINT> Messages(std::initializer_list<UINT> only = {}) {
        std::vector<UINT> out;
        for (const Seen& s : Log())
            if (only.size() == 0 || std::find(only.begin(), only.end(), s.msg) != only.end())
                out.push_back(s.msg);
        return out;
    }
    static std::vector<std::pair<HWND, UINT>> Sequence(std::initializer_list<UINT> only) {
        std::vector<std::pair<HWND, UINT>> out;
        for (const Seen& s : Log())
            if (std::find(only.begin(), only.end(), s.msg) != only.end()) out.push_back({s.hwnd, s.msg});
        return out;
    }
    static const Seen* Last(UINT msg) {
        for (auto it = Log().rbegin(); it != Log().rend(); ++it)
            if (it->msg == msg) return &*it;
        return nullptr;
    }
};

}  // namespace wintest
