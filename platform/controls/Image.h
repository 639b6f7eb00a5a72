// A windowless picture, drawn at its own size or stretched to the control.
#pragma once

#include <memory>

#include "platform/forms/WindowlessControl.h"

namespace plat {

class StdPicture;

class Image : public WindowlessControl {
public:
    Image(Container* parent, std::string name);

    const std::shared_ptr<StdPicture>& Picture() const { return picture_; }
    // Without Stretch the control takes the picture's size.
    void SetPicture(std::shared_ptr<StdPicture> picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    void Paint(HDC dc) override;

private:
    std::shared_ptr<StdPicture> picture_;
    bool stretch_ = false;
};

}  // namespace plat
