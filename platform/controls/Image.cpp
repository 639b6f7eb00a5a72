#include "platform/controls/Image.h"

#include "platform/gdi/ScopedSelect.h"
#include "platform/gdi/StdPicture.h"

namespace plat {

Image::Image(Container* parent, std::string name) : WindowlessControl(parent, "Image", std::move(name), Layer::Images) {}

void Image::SetPicture(std::shared_ptr<StdPicture> picture) {
    Invalidate();
    picture_ = std::move(picture);
    if (picture_ && !stretch_)
        Move(Left(), Top(), PixelsToTwips(picture_->Width()), PixelsToTwips(picture_->Height()));
    Invalidate();
}

void Image::SetStretch(bool stretch) {
    stretch_ = stretch;
    SetPicture(picture_);
}

void Image::Paint(HDC dc) {
    if (!picture_) return;
    RECT r = PixelRect();
    HDC memory = CreateCompatibleDC(dc);
    {
        ScopedSelect picture(memory, picture_->Handle());
        if (stretch_)
            StretchBlt(dc, r.left, r.top, r.Width(), r.Height(), memory, 0, 0, picture_->Width(), picture_->Height(),
                       SRCCOPY);
        else
            BitBlt(dc, r.left, r.top, picture_->Width(), picture_->Height(), memory, 0, 0, SRCCOPY);
    }
    DeleteDC(memory);
}

}  // namespace plat
