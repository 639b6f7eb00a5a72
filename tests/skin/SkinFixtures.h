// Skin fixtures for tests and benchmarks: GIF files written with giflib's
// encoder, and skin folders with the program's bitmap geometry (caption 474 x
// 40: active caption in columns 0..180, four 11 x 14 button cells from column
// 180 in two rows, the inactive copy of all of it from column 250; borders:
// seven square tiles of side 8 with the inactive row below).
#pragma once

#include <gif_lib.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace skintest {

namespace fs = std::filesystem;

inline constexpr int kCaptionWidth = 474;
inline constexpr int kCaptionHeight = 40;
inline constexpr int kTileSide = 8;
inline constexpr int kBordersWidth = 7 * kTileSide;
inline constexpr int kBordersHeight = 2 * kTileSide;

// Writes a width x height GIF whose pixel (x, y) is palette entry
// indexAt(x, y). False when giflib refuses.
inline bool WriteGif(const fs::path& path, int width, int height,
                     const std::vector<GifColorType>& palette,
                     const std::function<int(int x, int y)>& indexAt) {
    // giflib wants a colour map whose size is a power of two.
    int size = 2;
    while (size < static_cast<int>(palette.size())) size *= 2;
    std::vector<GifColorType> colours(palette);
    colours.resize(size, GifColorType{0, 0, 0});

    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) return false;
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(width);
    for (int y = 0; ok && y < height; ++y) {
        for (int x = 0; x < width; ++x) line[x] = static_cast<GifPixelType>(indexAt(x, y));
        ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
    }
    GifFreeMapObject(map);
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

// Sixteen shades of one hue per region, so that the pictures compress like
// drawn skins rather than flat fills.
inline std::vector<GifColorType> SkinPalette() {
    std::vector<GifColorType> palette;
    for (int region = 0; region < 8; ++region)
        for (int shade = 0; shade < 16; ++shade)
            palette.push_back({static_cast<GifByteType>((region * 37 + shade * 9) % 256),
                               static_cast<GifByteType>((region * 71 + shade * 5) % 256),
                               static_cast<GifByteType>((region * 113 + shade * 13) % 256)});
    return palette;
}

// The caption bitmap's regions: left end, middle, right end, button cells
// (normal and pressed rows), the gap; from column 250 the same again in other
// colours, the inactive copy.
inline int CaptionIndex(int x, int y) {
    const bool inactive = x >= 250;
    if (inactive) x -= 250;
    int region;
    if (x >= 224)
        region = 5;
    else if (x >= 180)
        region = y < 14 ? 3 : 4;
    else if (x >= 107)
        region = 2;
    else if (x >= 14)
        region = 1;
    else
        region = 0;
    if (inactive) region = (region + 4) % 8;
    return region * 16 + (x / 3 + y / 2) % 16;
}

// Tile k of the border bitmap, active row above the inactive one.
inline int BordersIndex(int x, int y) {
    const int tile = x / kTileSide;
    const int region = y < kTileSide ? tile % 8 : (tile + 4) % 8;
    return region * 16 + (x + y) % 16;
}

// A skin folder Skins/<name> under appFolder with both bitmaps; the caption
// may be given another width to tell skins apart.
inline bool MakeSkin(const fs::path& appFolder, const std::string& name,
                     int captionWidth = kCaptionWidth) {
    const fs::path folder = appFolder / "Skins" / name;
    fs::create_directories(folder);
    const auto palette = SkinPalette();
    return WriteGif(folder / "captionbar.gif", captionWidth, kCaptionHeight, palette,
                    CaptionIndex) &&
           WriteGif(folder / "borders.gif", kBordersWidth, kBordersHeight, palette, BordersIndex);
}

// A new empty folder under /tmp; the caller removes it.
inline fs::path TemporaryFolder(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace skintest
