// Forwards to MSubclass.
#include "winsys/GSubclass.h"

#include "winsys/MSubclass.h"

void GSubclass::AttachMessage(ISubclass& iwp, plat::HWND hwnd, plat::UINT iMsg) {
    MSubclass::AttachMessage(iwp, hwnd, iMsg);
}

void GSubclass::DetachMessage(ISubclass& iwp, plat::HWND hwnd, plat::UINT iMsg) {
    MSubclass::DetachMessage(iwp, hwnd, iMsg);
}

plat::UINT GSubclass::CurrentMessage() const {
    return MSubclass::CurrentMessage();
}

plat::LRESULT GSubclass::CallOldWindowProc(plat::HWND hwnd, plat::UINT iMsg, plat::WPARAM wParam,
                                           plat::LPARAM lParam) {
    return MSubclass::CallOldWindowProc(hwnd, iMsg, wParam, lParam);
}
