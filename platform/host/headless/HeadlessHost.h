// A display that exists only in memory: screens of a chosen size, a clock
// that moves only when a test moves it, and no input but what tests queue.
#pragma once

#include <functional>
#include <vector>

#include "platform/win/Host.h"

namespace plat {

class HeadlessHost : public Host {
public:
    std::vector<RECT> Screens() override { return screens_; }
    DWORD Now() override { return now_; }
    bool WaitForInput(int timeoutMs) override;

    void SetScreens(std::vector<RECT> screens) { screens_ = std::move(screens); }
    void Advance(DWORD ms) { now_ += ms; }
    void SetIdleHandler(std::function<bool()> handler) { idle_ = std::move(handler); }
    CursorShape LastCursorShape() const { return cursorShape_; }
    void SetCursorShape(CursorShape shape) override { cursorShape_ = shape; }

private:
    std::vector<RECT> screens_{RECT{0, 0, 1024, 768}};
    DWORD now_ = 0;
    std::function<bool()> idle_;
    CursorShape cursorShape_ = CursorShape::Arrow;
};

}  // namespace plat
