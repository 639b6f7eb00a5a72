#include "platform/forms/App.h"

#include "platform/forms/Control.h"
#include "platform/shell/AppFolder.h"

namespace plat {

namespace {
int g_screenPointer = vbDefault;
}  // namespace

std::string App::Path() { return AppFolder(); }

int Screen::TwipsPerPixelX() { return kTwipsPerPixel; }
int Screen::TwipsPerPixelY() { return kTwipsPerPixel; }
int Screen::MousePointer() { return g_screenPointer; }
void Screen::SetMousePointer(int pointer) {
    g_screenPointer = pointer;
    if (pointer != vbDefault) ApplyMousePointer(pointer);
}

}  // namespace plat
