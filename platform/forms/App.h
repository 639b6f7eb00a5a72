// The application and screen objects the forms layer offers.
#pragma once

#include <memory>
#include <string>

namespace plat {

struct App {
    // The folder of the executable (or the one tests set), no trailing '/'.
    static std::string Path();
};

class StdPicture;

struct Screen {
    static int TwipsPerPixelX();
    static int TwipsPerPixelY();
    // A pointer for every window of the program; vbDefault lets controls choose.
    static int MousePointer();
    static void SetMousePointer(int pointer);
    // The picture of the custom pointer (vbCustom) for the whole program.
    static void SetMouseIcon(std::shared_ptr<StdPicture> icon);
    static const std::shared_ptr<StdPicture>& MouseIcon();
};

}  // namespace plat
