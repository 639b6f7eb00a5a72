// An object face for the subclassing service: every member forwards to
// MSubclass.
#pragma once

#include "platform/win/WinTypes.h"
#include "winsys/ISubclass.h"

class GSubclass {
  public:
    void AttachMessage(ISubclass& iwp, plat::HWND hwnd, plat::UINT iMsg);
    void DetachMessage(ISubclass& iwp, plat::HWND hwnd, plat::UINT iMsg);
    plat::UINT CurrentMessage() const;
    plat::LRESULT CallOldWindowProc(plat::HWND hwnd, plat::UINT iMsg, plat::WPARAM wParam,
                                    plat::LPARAM lParam);
};
