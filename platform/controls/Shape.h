// A windowless rectangle: filled or transparent inside, with or without an
// outline.
#pragma once

#include "platform/forms/WindowlessControl.h"

namespace plat {

inline constexpr int vbFSSolid = 0;
inline constexpr int vbFSTransparent = 1;
inline constexpr int vbBSNone = 0;
inline constexpr int vbBSSolid = 1;

class Shape : public WindowlessControl {
public:
    Shape(Container* parent, std::string name);

    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int style);
    COLORREF FillColor() const { return fillColor_; }
    void SetFillColor(COLORREF color);
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);
    COLORREF BorderColor() const { return borderColor_; }
    void SetBorderColor(COLORREF color);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

    void Paint(HDC dc) override;

private:
    int fillStyle_ = vbFSTransparent;
    COLORREF fillColor_ = 0;
    int borderStyle_ = vbBSSolid;
    COLORREF borderColor_ = kSysWindowText;
    int borderWidth_ = 1;
};

}  // namespace plat
