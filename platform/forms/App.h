// The application and screen objects the forms layer offers.
#pragma once

#include <string>

namespace plat {

struct App {
    // The folder of the executable (or the one tests set), no trailing '/'.
    static std::string Path();
};

struct Screen {
    static int TwipsPerPixelX();
    static int TwipsPerPixelY();
    // A pointer for every window of the program; vbDefault lets controls choose.
    static int MousePointer();
    static void SetMousePointer(int pointer);
};

}  // namespace plat
