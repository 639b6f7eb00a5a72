// A control without a window: its container paints it and hit-tests it.
#pragma once

#include "platform/forms/Control.h"

namespace plat {

class WindowlessControl : public Control {
public:
    // The container paints shapes and lines first, then images, then labels.
    enum class Layer { ShapesAndLines = 0, Images = 1, Labels = 2 };

    WindowlessControl(Container* parent, std::string typeName, std::string name, Layer layer);
    ~WindowlessControl() override;

    Layer PaintLayer() const { return layer_; }

    // Draws the control on its container's DC (client coordinates).
    virtual void Paint(HDC dc) = 0;
    // Whether a client point of the container lands on the control.
    virtual bool HitTest(POINT clientPoint) const;

protected:
    void Invalidate();
    void GeometryChanged(const RECT& oldPixelRect) override;
    void VisibilityChanged() override { Invalidate(); }
    void EnabledChanged() override { Invalidate(); }
    void AppearanceChanged() override { Invalidate(); }
    void ZOrderChanged(int position) override;

private:
    Layer layer_;
};

}  // namespace plat
