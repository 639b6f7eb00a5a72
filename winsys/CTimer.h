// An interval timer without a window of its own: raises ThatTime every
// Interval milliseconds. All timers share one system-timer callback and the
// registration table of MTimer, which keeps every running timer alive.
// Owners hold theirs through OwnedTimer, which stops it when they go.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/win/WinTypes.h"

class CTimer;

namespace MTimer {
bool RegisterTimer(CTimer& timer);
bool UnregisterTimer(CTimer& timer);
void TimerCallback(plat::HWND hwnd, plat::UINT msg, plat::UINT_PTR idEvent, plat::DWORD time);
}  // namespace MTimer

class CTimer : public std::enable_shared_from_this<CTimer> {
    struct Private {
        explicit Private() = default;
    };

  public:
    // Timers are always shared: the running table holds a reference too.
    static std::shared_ptr<CTimer> Create();
    explicit CTimer(Private) {}
    ~CTimer();
    CTimer(const CTimer&) = delete;
    CTimer& operator=(const CTimer&) = delete;

    // Whatever the owner keeps with the timer; the timer never reads it.
    const std::any& Item() const { return item_; }
    void Item(std::any value) { item_ = std::move(value); }

    // Milliseconds between expiries; 0 means stopped. A positive value starts
    // or restarts the timer (raising 13652 when the system refuses one, with
    // Interval back at 0, or 13651 when 100 timers already run); the value it
    // already has changes nothing; 0 or less stops it.
    int32_t Interval() const { return interval_; }
    void Interval(int32_t value);

    // Raises ThatTime now, on the caller's stack.
    void PulseTimer();

    std::function<void()> ThatTime;

  private:
    friend bool MTimer::RegisterTimer(CTimer&);
    friend bool MTimer::UnregisterTimer(CTimer&);
    friend void MTimer::TimerCallback(plat::HWND, plat::UINT, plat::UINT_PTR, plat::DWORD);

    uint32_t SystemTimerId() const { return systemTimerId_; }
    void SystemTimerId(uint32_t id) { systemTimerId_ = id; }

    std::any item_;
    int32_t interval_ = 0;
    uint32_t systemTimerId_ = 0;
};
