#include "platform/forms/WindowlessControl.h"

#include "platform/forms/Container.h"

namespace plat {

WindowlessControl::WindowlessControl(Container* parent, std::string typeName, std::string name, Layer layer)
    : Control(parent, std::move(typeName), std::move(name)), layer_(layer) {}

WindowlessControl::~WindowlessControl() = default;

bool WindowlessControl::HitTest(POINT clientPoint) const {
    RECT r = PixelRect();
    return PtInRect(&r, clientPoint) != FALSE;
}

void WindowlessControl::Invalidate() {
    if (Parent()) Parent()->InvalidateChild(PixelRect());
}

void WindowlessControl::GeometryChanged(const RECT& oldPixelRect) {
    if (!Parent()) return;
    Parent()->InvalidateChild(oldPixelRect);
    Parent()->InvalidateChild(PixelRect());
}

void WindowlessControl::ZOrderChanged(int position) {
    if (Parent()) Parent()->ReorderWindowless(*this, position);
}

}  // namespace plat
