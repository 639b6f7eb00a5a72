// The process-wide registration table of running CTimers and the one system
// timer callback they share. A slot holds a counted reference, so a running
// timer stays alive until it is stopped.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/win/WinTypes.h"
#include "winsys/CTimer.h"

namespace MTimer {

// Running timers for the whole process together.
inline constexpr int kSlots = 100;

// Starts the system timer for `timer` and takes the lowest free slot. False
// when the system refuses (the timer is then stopped); raises 13651 when all
// slots are taken (the timer is stopped too).
bool RegisterTimer(CTimer& timer);

// Kills the system timer of `timer` and frees its slot; false if it held none.
bool UnregisterTimer(CTimer& timer);

// The system timer callback: pulses the timer that owns `idEvent`.
void TimerCallback(plat::HWND hwnd, plat::UINT msg, plat::UINT_PTR idEvent, plat::DWORD time);

// The highest slot ever filled (scans stop there); never lowered.
int16_t HighestSlot();

// The timer in slot 1..kSlots, or nullptr when the slot is empty.
std::shared_ptr<CTimer> TimerInSlot(int slot);

}  // namespace MTimer
