// Routes single messages of a window to client objects. The first attachment
// on a window replaces its procedure by one shared dispatcher; every routing
// table lives in properties of the window itself:
//   "<hwnd>"              the previous window procedure (while subclassed)
//   "<hwnd>C"             attachments on the window, over all messages
//   "C<msg>#<hwnd>"       clients of one message
//   "<i>#<msg>#<hwnd>"    identity of client i (1..n, in order of attachment)
// all numbers in signed decimal. The last detachment puts the previous
// procedure back.
#pragma once

#include <functional>
#include <string>

#include "platform/win/WinTypes.h"
#include "winsys/ISubclass.h"

namespace MSubclass {

// Raises 13083 for an invalid window, 13084 for another process's window,
// 13082 when the client already has this message, 13081 when the procedure
// cannot be replaced, and 5 when a property cannot be written. Every failure
// leaves the tables as they were.
void AttachMessage(ISubclass& iwp, plat::HWND hwnd, plat::UINT iMsg);

// Removes one route; anything that is not attached is ignored.
void DetachMessage(ISubclass& iwp, plat::HWND hwnd, plat::UINT iMsg);

// The message being dispatched; valid inside a client's MsgResponse or
// WindowProc. A nested dispatch overwrites it.
plat::UINT CurrentMessage();

// Calls the procedure the window had before it was subclassed; 0 without a
// call when there is none.
plat::LRESULT CallOldWindowProc(plat::HWND hwnd, plat::UINT iMsg, plat::WPARAM wParam,
                                plat::LPARAM lParam);

// Every table write produces one line of trace text. By default nobody
// listens and the text is dropped; an empty function restores that.
void SetTraceSink(std::function<void(const std::string&)> sink);

}  // namespace MSubclass
