// The standard picture object: a bitmap handle with its size in pixels. The
// picture owns its bitmap and deletes it when the last holder lets go;
// holders share it through std::shared_ptr.
#pragma once

#include <cstdint>

#include "platform/gdi/Gdi.h"

namespace plat {

class StdPicture {
  public:
    // Takes ownership of `bitmap`. transparentColor is the colour the source
    // file named as see-through (0x00BBGGRR), -1 for none.
    explicit StdPicture(HBITMAP bitmap, int32_t transparentColor = -1);
    ~StdPicture();
    StdPicture(const StdPicture&) = delete;
    StdPicture& operator=(const StdPicture&) = delete;

    HBITMAP Handle() const { return bitmap_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t TransparentColor() const { return transparentColor_; }

  private:
    HBITMAP bitmap_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t transparentColor_ = -1;
};

}  // namespace plat
