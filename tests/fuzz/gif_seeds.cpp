// Writes a handful of small valid GIFs (global and local colour maps, an
// offset frame, interlacing, transparency, two frames) into the folder named
// on the command line: the fuzzer's starting corpus.
#include <gif_lib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Seed {
    const char* name;
    int screenW, screenH, bg;
    bool global;
    int left, top, w, h;
    bool local, interlace;
    int transparent;  // -1: no control block
    int frames;
};

const Seed kSeeds[] = {
    {"plain", 4, 4, 0, true, 0, 0, 4, 4, false, false, -1, 1},
    {"offset", 6, 5, 2, true, 1, 2, 3, 2, false, false, -1, 1},
    {"local", 3, 3, 0, false, 0, 0, 3, 3, true, false, -1, 1},
    {"interlaced", 5, 9, 1, true, 0, 0, 5, 9, false, true, -1, 1},
    {"transparent", 4, 2, 0, true, 0, 0, 4, 2, true, false, 3, 1},
    {"frames", 8, 8, 3, true, 2, 2, 4, 4, true, true, 1, 2},
};

bool Write(const std::string& path, const Seed& s) {
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = {static_cast<GifByteType>(i * 16), static_cast<GifByteType>(255 - i * 16),
                      static_cast<GifByteType>(i * 7)};
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) return false;
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = s.global ? GifMakeMapObject(16, colours) : nullptr;
    ColorMapObject* local = s.local ? GifMakeMapObject(8, colours + 8) : nullptr;
    bool ok = EGifPutScreenDesc(gif, s.screenW, s.screenH, 8, s.bg, global) == GIF_OK;
    for (int frame = 0; ok && frame < s.frames; ++frame) {
        if (s.transparent >= 0) {
            const GifByteType gcb[4] = {0x01, 10, 0, static_cast<GifByteType>(s.transparent)};
            ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gcb) == GIF_OK;
        }
        ok = ok && EGifPutImageDesc(gif, s.left, s.top, s.w, s.h, s.interlace, local) == GIF_OK;
        std::vector<GifPixelType> line(s.w);
        for (int y = 0; ok && y < s.h; ++y) {
            for (int x = 0; x < s.w; ++x) line[x] = static_cast<GifPixelType>((x + y + frame) % 8);
            ok = EGifPutLine(gif, line.data(), s.w) == GIF_OK;
        }
    }
    GifFreeMapObject(global);
    GifFreeMapObject(local);
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (const Seed& s : kSeeds) {
        const std::string path = std::string(argv[1]) + "/" + s.name + ".gif";
        if (!Write(path, s)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
