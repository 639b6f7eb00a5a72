// The picture object: records the bitmap's size once, deletes it at the end.
#include "platform/gdi/StdPicture.h"

namespace plat {

StdPicture::StdPicture(HBITMAP bitmap, int32_t transparentColor)
    : bitmap_(bitmap), transparentColor_(transparentColor) {
    BITMAP info;
    if (bitmap_ && GetObject(bitmap_, sizeof info, &info) != 0) {
        width_ = info.bmWidth;
        height_ = info.bmHeight;
    }
}

StdPicture::~StdPicture() {
    if (bitmap_) DeleteObject(bitmap_);
}

}  // namespace plat
