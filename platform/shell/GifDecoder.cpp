// First-frame GIF decoding through giflib's record-level reader. The whole
// file is never slurped: only the records up to the first image are read,
// pixel rows are allocated as the compressed data actually yields them, and
// the screen is allocated only after its frame is decoded and only when it
// is not mostly empty background, so a small file cannot make us allocate
// what its header merely claims.
#include "platform/shell/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace plat::detail {

namespace {

struct MemoryReader {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    if (wanted <= 0) return 0;
    const size_t n = std::min(static_cast<size_t>(wanted), reader->bytes.size() - reader->pos);
    if (n > 0) std::memcpy(out, reader->bytes.data() + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

COLORREF ToColorRef(const GifColorType& c) {
    return static_cast<COLORREF>(c.Red) | (static_cast<COLORREF>(c.Green) << 8) |
           (static_cast<COLORREF>(c.Blue) << 16);
}

// Reads extension records up to the first image descriptor. Returns the
// transparency index of the last graphics control block seen (or
// NO_TRANSPARENT_COLOR), or nothing when the file ends or breaks first.
std::optional<int> SkipToFirstImage(GifFileType* gif) {
    int transparentIndex = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return std::nullopt;
        if (type == IMAGE_DESC_RECORD_TYPE) return transparentIndex;
        if (type != EXTENSION_RECORD_TYPE) return std::nullopt;  // trailer before any image

        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return std::nullopt;
        bool firstBlock = true;
        while (block != nullptr) {
            // block[0] is the sub-block's length; a malformed control block
            // is ignored rather than rejected, it only carries hints.
            GraphicsControlBlock gcb;
            if (firstBlock && code == GRAPHICS_EXT_FUNC_CODE &&
                DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
                transparentIndex = gcb.TransparentColor;
            firstBlock = false;
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return std::nullopt;
        }
    }
}

// The picture row of each row in file order: interlaced frames store every
// 8th row from 0, then every 8th from 4, every 4th from 2, every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(height);
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
    return order;
}

}  // namespace

std::optional<GifImage> DecodeGif(std::span<const uint8_t> bytes) {
    MemoryReader reader{bytes};
    int error = 0;
    // Opening can fail with the error code left at 0: the pointer decides.
    GifPtr gif(DGifOpen(&reader, ReadFromMemory, &error));
    if (!gif) return std::nullopt;

    // 1. The logical screen must have an area we are willing to hold.
    const int screenWidth = gif->SWidth;
    const int screenHeight = gif->SHeight;
    if (screenWidth <= 0 || screenHeight <= 0 || screenWidth > kGifMaxSide ||
        screenHeight > kGifMaxSide || int64_t{screenWidth} * screenHeight > kGifMaxPixels)
        return std::nullopt;

    // 2. Up to the first frame, keeping the transparency index on the way.
    const std::optional<int> transparentIndex = SkipToFirstImage(gif.get());
    if (!transparentIndex) return std::nullopt;
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return std::nullopt;

    // 3. The frame must lie inside the screen, cover enough of it, and have
    // a colour map, its own before the file's global one.
    const GifImageDesc& desc = gif->Image;
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Left < 0 || desc.Top < 0 ||
        desc.Left + desc.Width > screenWidth || desc.Top + desc.Height > screenHeight)
        return std::nullopt;
    const int64_t frameArea = int64_t{desc.Width} * desc.Height;
    const int64_t backdrop = int64_t{screenWidth} * screenHeight - frameArea;
    if (backdrop > std::max(frameArea, kGifMaxBackdropPixels)) return std::nullopt;
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr || map->Colors == nullptr || map->ColorCount <= 0) return std::nullopt;

    // 4. Decode the frame's indices row by row; a truncated stream fails here.
    const int frameWidth = desc.Width;
    const int frameHeight = desc.Height;
    std::vector<GifPixelType> indices;
    for (int row = 0; row < frameHeight; ++row) {
        indices.resize(indices.size() + frameWidth);
        if (DGifGetLine(gif.get(), indices.data() + indices.size() - frameWidth, frameWidth) ==
            GIF_ERROR)
            return std::nullopt;
    }

    // 5. Compose: the background colour (from the global map, when it has
    // that entry) everywhere, then the frame at its offset. Every index is
    // checked against the map it uses.
    COLORREF background = 0;
    if (gif->SColorMap != nullptr && gif->SColorMap->Colors != nullptr &&
        gif->SBackGroundColor >= 0 && gif->SBackGroundColor < gif->SColorMap->ColorCount)
        background = ToColorRef(gif->SColorMap->Colors[gif->SBackGroundColor]);

    GifImage image;
    image.width = screenWidth;
    image.height = screenHeight;
    image.pixels.assign(static_cast<size_t>(screenWidth) * screenHeight, background);

    const std::vector<int> rows = RowOrder(frameHeight, desc.Interlace);
    for (int fileRow = 0; fileRow < frameHeight; ++fileRow) {
        const GifPixelType* src = indices.data() + static_cast<size_t>(fileRow) * frameWidth;
        COLORREF* dst = image.pixels.data() +
                        static_cast<size_t>(desc.Top + rows[fileRow]) * screenWidth + desc.Left;
        for (int x = 0; x < frameWidth; ++x) {
            if (src[x] >= map->ColorCount) return std::nullopt;
            dst[x] = ToColorRef(map->Colors[src[x]]);
        }
    }

    if (*transparentIndex >= 0 && *transparentIndex < map->ColorCount)
        image.transparentColor = static_cast<int32_t>(ToColorRef(map->Colors[*transparentIndex]));
    return image;
}

}  // namespace plat::detail
