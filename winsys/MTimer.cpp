// The registration table of running timers.
#include "winsys/MTimer.h"

#include <array>

#include "platform/shell/ErrObject.h"
#include "platform/win/Win.h"

using namespace plat;

namespace MTimer {
namespace {

struct Table {
    std::array<std::shared_ptr<CTimer>, kSlots> slots;  // slot k at index k - 1
    int16_t highest = 0;
};

// Never destroyed: timers still running at exit would otherwise stop
// themselves into a table that is already gone.
Table& TheTable() {
    static Table* table = new Table;
    return *table;
}

}  // namespace

bool RegisterTimer(CTimer& timer) {
    Table& t = TheTable();
    // 1. Ask the system for a timer.
    UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(timer.Interval()), &TimerCallback);
    timer.SystemTimerId(static_cast<uint32_t>(id));
    if (id == 0) {
        timer.Interval(0);
        return false;
    }

    // 2. Take the lowest free slot. When there is none the system timer goes
    //    again and the timer ends stopped, so nothing keeps firing unseen.
    int free = 0;
    while (free < kSlots && t.slots[free]) ++free;
    if (free == kSlots) {
        KillTimer(nullptr, id);
        timer.SystemTimerId(0);
        timer.Interval(0);
        RaiseError(13651, "WindowProc", "No more than 10 timers allowed per class");
    }
    t.slots[free] = timer.shared_from_this();
    if (free + 1 > t.highest) t.highest = static_cast<int16_t>(free + 1);
    return true;
}

bool UnregisterTimer(CTimer& timer) {
    Table& t = TheTable();
    for (int i = 0; i < t.highest; ++i) {
        if (t.slots[i] && t.slots[i]->SystemTimerId() == timer.SystemTimerId()) {
            KillTimer(nullptr, timer.SystemTimerId());
            // Released last: it may be the final reference to `timer`.
            std::shared_ptr<CTimer> released = std::move(t.slots[i]);
            return true;
        }
    }
    return false;
}

void TimerCallback(HWND, UINT, UINT_PTR idEvent, DWORD) {
    Table& t = TheTable();
    for (int i = 0; i < t.highest; ++i) {
        if (t.slots[i] && t.slots[i]->SystemTimerId() == idEvent) {
            std::shared_ptr<CTimer> timer = t.slots[i];
            timer->PulseTimer();
            return;
        }
    }
}

int16_t HighestSlot() {
    return TheTable().highest;
}

std::shared_ptr<CTimer> TimerInSlot(int slot) {
    if (slot < 1 || slot > kSlots) return nullptr;
    return TheTable().slots[slot - 1];
}

}  // namespace MTimer
