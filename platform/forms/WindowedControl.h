// A control with a window of its own. The window's user data leads back to
// the object; messages reach HandleMessage, whose default is the window
// class's default handling.
#pragma once

#include "platform/forms/Control.h"

namespace plat {

class WindowedControl : public Control {
public:
    // Creates the window: a child of the container's window, or a top-level
    // window when there is no container. Geometry starts at zero; callers
    // Move the control into place.
    WindowedControl(Container* parent, std::string typeName, std::string name, DWORD style, DWORD exStyle = 0);
    ~WindowedControl() override;

    HWND hWnd() const override { return hwnd_; }

    // The control that owns a window, if any.
    static WindowedControl* FromWindow(HWND hwnd);

    // Keyboard focus.
    void SetFocus();
    bool HasFocus() const;
    // Whether the Tab key stops at this control.
    virtual bool TabStop() const { return false; }

    // Entry point of the shared window procedure.
    LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // Events of every windowed control.
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

protected:
    // The control's own message handling; unhandled messages go to
    // DefaultHandling.
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandling(UINT msg, WPARAM wParam, LPARAM lParam);
    // The control at a client point: this one, or a windowless child.
    virtual Control* ControlAt(POINT /*clientPoint*/) { return this; }
    void RaiseMouse(const std::function<void(int, int, float, float)>& event, int button, LPARAM lParam);
    // Tab and Shift+Tab: the next or previous tab stop of the form.
    void MoveFocus(int direction);

    void GeometryChanged(const RECT& oldPixelRect) override;
    void VisibilityChanged() override;
    void EnabledChanged() override;
    void AppearanceChanged() override;
    void ZOrderChanged(int position) override;

private:
    HWND hwnd_;
    bool pressed_ = false;
};

}  // namespace plat
