// A windowless straight line between two points given in twips.
#pragma once

#include "platform/forms/WindowlessControl.h"

namespace plat {

class Line : public WindowlessControl {
public:
    Line(Container* parent, std::string name);

    void SetPoints(int x1, int y1, int x2, int y2);
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    COLORREF BorderColor() const { return borderColor_; }
    void SetBorderColor(COLORREF color);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

    void Paint(HDC dc) override;
    bool HitTest(POINT) const override { return false; }

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    COLORREF borderColor_ = kSysWindowText;
    int borderWidth_ = 1;
};

}  // namespace plat
