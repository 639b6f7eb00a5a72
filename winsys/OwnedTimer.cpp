// Stopping an owner's timer when the owner goes.
#include "winsys/OwnedTimer.h"

void OwnedTimer::Release() noexcept {
    if (!timer_) return;
    std::shared_ptr<CTimer> timer = std::move(timer_);
    timer->ThatTime = nullptr;
    timer->Interval(0);  // stopping never raises
}
