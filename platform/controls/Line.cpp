#include "platform/controls/Line.h"

#include <algorithm>

#include "platform/gdi/ScopedSelect.h"

namespace plat {

Line::Line(Container* parent, std::string name)
    : WindowlessControl(parent, "Line", std::move(name), Layer::ShapesAndLines) {}

void Line::SetPoints(int x1, int y1, int x2, int y2) {
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    // The control's rectangle covers the line, end point included.
    Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + kTwipsPerPixel * borderWidth_,
         std::abs(y2 - y1) + kTwipsPerPixel * borderWidth_);
}

void Line::SetBorderColor(COLORREF color) {
    borderColor_ = color;
    Invalidate();
}

void Line::SetBorderWidth(int width) {
    borderWidth_ = width < 1 ? 1 : width;
    SetPoints(x1_, y1_, x2_, y2_);
}

void Line::Paint(HDC dc) {
    COLORREF color = 0;
    OleTranslateColor(borderColor_, nullptr, &color);
    HPEN pen = CreatePen(PS_SOLID, borderWidth_, color);
    {
        ScopedSelect selected(dc, pen);
        int ax = TwipsToPixels(x1_), ay = TwipsToPixels(y1_), bx = TwipsToPixels(x2_), by = TwipsToPixels(y2_);
        MoveToEx(dc, ax, ay, nullptr);
        LineTo(dc, bx, by);
        // A line control shows both of its end points: one more step plots the last.
        LineTo(dc, bx + 1, by);
    }
    DeleteObject(pen);
}

}  // namespace plat
