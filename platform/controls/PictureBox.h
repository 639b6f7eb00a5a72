// A windowed container that shows a picture at its top-left corner over its
// BackColor. Its children are clipped to it: windowed ones by the window
// system, windowless ones because the box paints them inside its own client
// area. With BorderStyle 1 the box has a sunken 3D edge and its inside (and
// so its children's coordinates) starts within that edge.
#pragma once

#include <memory>

#include "platform/forms/Container.h"

namespace plat {

class StdPicture;

inline constexpr int vbFixedSingle = 1;

class PictureBox : public Container {
  public:
    PictureBox(Container* parent, std::string name);

    const std::shared_ptr<StdPicture>& Picture() const { return picture_; }
    void SetPicture(std::shared_ptr<StdPicture> picture);

    // 0 none, 1 fixed single (the default, as for the classic control).
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int borderStyle);

    // The inside, in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;

  protected:
    void PaintBackground(HDC dc, const RECT& client) override;

  private:
    std::shared_ptr<StdPicture> picture_;
    int borderStyle_ = vbFixedSingle;
};

}  // namespace plat
