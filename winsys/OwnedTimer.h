// How an owner holds its CTimer. The timer itself is shared (the running
// table keeps a reference), so the owner's going does not end it; this
// holder does: it stops the timer and cuts ThatTime, so no handler ever runs
// into an owner that is gone. Declare it as a member and wire ThatTime to
// the owner in its constructor.
#pragma once

#include <memory>

#include "winsys/CTimer.h"

class OwnedTimer {
  public:
    OwnedTimer() : timer_(CTimer::Create()) {}
    ~OwnedTimer() { Release(); }
    OwnedTimer(const OwnedTimer&) = delete;
    OwnedTimer& operator=(const OwnedTimer&) = delete;

    CTimer* operator->() const { return timer_.get(); }
    CTimer& operator*() const { return *timer_; }
    // The shared timer, for code that keeps or hands it on; once the owner
    // is gone such a reference only ever sees a stopped, silent timer.
    const std::shared_ptr<CTimer>& Shared() const { return timer_; }

    // Disconnects and stops the timer now; the holder is empty afterwards.
    void Release() noexcept;

  private:
    std::shared_ptr<CTimer> timer_;
};
