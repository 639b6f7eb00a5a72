// Gives one input control a flat look: plain one-pixel frames over its sunken
// border, a flat drop-down button with a small arrow for combo boxes, and hot
// tracking that lights frame and button in the highlight colour while the
// pointer is over the control, while it has the focus and while its list is
// open. The control's messages arrive through MSubclass.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/win/Win.h"
#include "winsys/ISubclass.h"

namespace plat {
class Control;
}

class cFlatControl : public ISubclass {
  public:
    cFlatControl() = default;
    ~cFlatControl() override;
    cFlatControl(const cFlatControl&) = delete;
    cFlatControl& operator=(const cFlatControl&) = delete;

    // Non-zero: flat look; 0: three-dimensional look. Takes effect at the
    // next drawing.
    int32_t FlatStyle() const { return m_lFlatStyle; }
    void FlatStyle(int32_t value) { m_lFlatStyle = value; }

    // Releases any previous attachment, then hooks the control's window. A
    // control without a window raises 0x80040419 and stays unattached; a
    // failing route raises its own error and leaves nothing hooked.
    void Attach(plat::Control& control);
    // Whether the attached combo box has its list open.
    bool DroppedDown() const;

    // Paint runs after the control's own painting; everything else before
    // the control sees the message.
    MessageResponse MsgResponse() override;
    plat::LRESULT WindowProc(plat::HWND hwnd, plat::UINT iMsg, plat::WPARAM wParam,
                             plat::LPARAM lParam) override;

    // Read-only views of the attachment, for callers and tests.
    plat::HWND WindowHandle() const { return m_hWnd; }
    plat::HWND EditHandle() const { return m_hWndEdit; }
    plat::HWND NotifyParentHandle() const { return m_hWndParent; }
    bool IsHooked() const { return m_bSubclass; }
    bool MouseOver() const { return m_bMouseOver; }

  private:
    void HookWindow(plat::HWND hwnd);
    void UnhookWindow();
    void Route(plat::HWND hwnd, plat::UINT iMsg);
    bool HasFocus() const;
    void StopHoverTracking(bool checkMouse);
    void DrawState(bool active, bool dropped);
    void DrawFrame(int mode, plat::COLORREF topLeft, plat::COLORREF bottomRight);
    void DrawCombo(int mode, plat::COLORREF topLeft, plat::COLORREF bottomRight);
    void DrawAroundControl(int mode, plat::COLORREF topLeft, plat::COLORREF bottomRight);

    plat::HWND m_hWnd;
    plat::HWND m_hWndEdit;
    plat::HWND m_hWndParent;
    bool m_bSubclass = false;
    bool m_bMouseOver = false;
    bool m_bCombo = false;
    bool m_bTextBox = false;
    int32_t m_lFlatStyle = 1;
    // Every route installed, so that detaching removes exactly those.
    std::vector<std::pair<plat::HWND, plat::UINT>> m_routes;
};
