// Decodes the first frame of a GIF file into plain 0x00BBGGRR pixels over
// the file's logical screen. Knows nothing of bitmaps or device contexts, so
// the fuzz target can drive it alone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/shell/BaseTypes.h"

namespace plat::detail {

struct GifImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // row by row, top row first
    // The colour of the palette entry the file names as transparent, -1 when
    // it names none. Transparent pixels keep that colour in `pixels`.
    int32_t transparentColor = -1;
};

// Larger logical screens are refused rather than allocated.
inline constexpr int kGifMaxSide = 8192;
inline constexpr int64_t kGifMaxPixels = int64_t{4096} * 4096;

// The screen around the first frame is only background, which costs a file
// no bytes at all: it may cover as many pixels as the frame does, or this
// many, whichever is more. So what a picture costs follows the pixels its
// file really holds (a few hundred bytes cannot claim a 4096 x 4096 screen),
// while a small frame may still sit on a modest screen of its own.
inline constexpr int64_t kGifMaxBackdropPixels = int64_t{256} * 256;

// Nothing when the bytes are not a complete, consistent GIF: truncated data,
// a zero or oversized screen, a frame outside the screen, a screen mostly
// beyond its frame, no frame, no colour map, or a pixel index beyond its
// colour map.
std::optional<GifImage> DecodeGif(std::span<const uint8_t> bytes);

}  // namespace plat::detail
