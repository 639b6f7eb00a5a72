#include "platform/controls/Shape.h"

namespace plat {

Shape::Shape(Container* parent, std::string name)
    : WindowlessControl(parent, "Shape", std::move(name), Layer::ShapesAndLines) {}

void Shape::SetFillStyle(int style) {
    fillStyle_ = style;
    Invalidate();
}
void Shape::SetFillColor(COLORREF color) {
    fillColor_ = color;
    Invalidate();
}
void Shape::SetBorderStyle(int style) {
    borderStyle_ = style;
    Invalidate();
}
void Shape::SetBorderColor(COLORREF color) {
    borderColor_ = color;
    Invalidate();
}
void Shape::SetBorderWidth(int width) {
    borderWidth_ = width < 1 ? 1 : width;
    Invalidate();
}

void Shape::Paint(HDC dc) {
    RECT r = PixelRect();
    COLORREF color = 0;
    if (fillStyle_ == vbFSSolid) {
        OleTranslateColor(fillColor_, nullptr, &color);
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    if (borderStyle_ != vbBSNone) {
        OleTranslateColor(borderColor_, nullptr, &color);
        HBRUSH brush = CreateSolidBrush(color);
        for (int i = 0; i < borderWidth_ && !IsRectEmpty(&r); ++i) {
            FrameRect(dc, &r, brush);
            InflateRect(&r, -1, -1);
        }
        DeleteObject(brush);
    }
}

}  // namespace plat
