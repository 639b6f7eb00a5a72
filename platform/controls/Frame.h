// A windowed container drawn as an etched box with its caption over the top
// line. The caption sits 8 px from the left in the frame's font and
// ForeColor on its BackColor; the etched line runs through the middle of the
// caption's height. Children are placed from the frame's top-left corner.
#pragma once

#include <string>

#include "platform/forms/Container.h"

namespace plat {

class Frame : public Container {
  public:
    Frame(Container* parent, std::string name);

    std::string Caption() const { return GetWindowText(hWnd()); }
    void SetCaption(const std::string& caption);

    // Where the caption is drawn, in client pixels; empty without a caption.
    RECT CaptionRect() const;

  protected:
    void PaintBackground(HDC dc, const RECT& client) override;
};

}  // namespace plat
