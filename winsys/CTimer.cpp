// Starting, restarting and stopping a timer, and raising its event.
#include "winsys/CTimer.h"

#include "platform/shell/ErrObject.h"
#include "winsys/MTimer.h"

std::shared_ptr<CTimer> CTimer::Create() {
    return std::make_shared<CTimer>(Private{});
}

CTimer::~CTimer() {
    Interval(0);
}

void CTimer::Interval(int32_t value) {
    // Unregistering drops the table's reference, which may be the last one
    // (a handler that restarts its own timer holds none of its own).
    auto keep = weak_from_this().lock();
    if (value >= 1) {
        if (value == interval_) return;
        if (interval_ != 0) MTimer::UnregisterTimer(*this);
        interval_ = value;
        if (!MTimer::RegisterTimer(*this))
            plat::RaiseError(13652, "WindowProc", "Can't create system timer");
    } else if (interval_ > 0) {
        interval_ = 0;
        MTimer::UnregisterTimer(*this);
    }
}

void CTimer::PulseTimer() {
    auto keep = weak_from_this().lock();
    if (!ThatTime) return;
    // Call a copy: the handler may replace ThatTime or destroy its owner,
    // which disconnects it.
    auto handler = ThatTime;
    handler();
}
