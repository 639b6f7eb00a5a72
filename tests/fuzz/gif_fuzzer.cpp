// Fuzzes the GIF decoder behind LoadPicture: any bytes either decode to a
// consistent picture, no bigger than the bytes can account for, or are
// refused; nothing may read or write out of bounds.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/shell/GifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto image = plat::detail::DecodeGif(std::span<const uint8_t>(data, size));
    if (!image) return 0;
    if (image->width <= 0 || image->height <= 0 || image->width > plat::detail::kGifMaxSide ||
        image->height > plat::detail::kGifMaxSide ||
        image->pixels.size() != static_cast<size_t>(image->width) * image->height)
        std::abort();
    // The picture's size follows the bytes: every frame pixel comes out of
    // the compressed stream, where a code takes at least one bit and yields
    // at most 4096 pixels, and the screen adds at most that much background
    // again or the fixed allowance.
    const uint64_t framePixelsAtMost = uint64_t{size} * 8 * 4096;
    if (image->pixels.size() > 2 * framePixelsAtMost + plat::detail::kGifMaxBackdropPixels)
        std::abort();
    // Every pixel is a colour: nothing above 0x00FFFFFF.
    for (const plat::COLORREF c : image->pixels)
        if (c > 0xFFFFFF) std::abort();
    if (image->transparentColor < -1 || image->transparentColor > 0xFFFFFF) std::abort();
    return 0;
}
