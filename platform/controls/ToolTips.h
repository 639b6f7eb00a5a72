// The hover pop-up of controls that have a ToolTipText. Whoever follows the
// pointer reports which control it is over; once the pointer has rested on
// one control for kInitialDelay ms (on the platform clock) a small tool
// window with the text appears just below the pointer, in the tool-tip
// colours with a black border. It goes when the pointer moves to another
// control (or over none), and on a button press; after a press it stays
// away until the pointer reaches another control.
//
// The tip window is not activated and takes no part in the tab order.
#pragma once

#include <string>

#include "platform/win/Win.h"

namespace plat {

class Control;

namespace ToolTips {

inline constexpr UINT kInitialDelay = 500;
// The tip's top edge lies this far below the pointer's hot spot, under the
// arrow's body.
inline constexpr int kOffsetBelowPointer = 20;

// Follows the pointer over every control from now on (the program calls
// this once at start-up).
void Install();

// The pointer moved to `screenPoint` over `control` (nullptr: over nothing
// with a tip). Moving on the same control restarts the wait until the tip
// shows; once shown it stays put.
void PointerMoved(const Control* control, POINT screenPoint);
// A mouse button went down.
void ButtonPressed();
// Hides the tip and forgets the control, as when the pointer has left the
// program's windows or the control is going away.
void Reset();

// The tip window while it is shown, else nullptr; and its text.
HWND Window();
std::string Text();

}  // namespace ToolTips
}  // namespace plat
