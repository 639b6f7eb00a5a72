#include "platform/forms/App.h"

#include "platform/forms/Control.h"
#include "platform/shell/AppFolder.h"

namespace plat {

namespace {
int g_screenPointer = vbDefault;
std::shared_ptr<StdPicture> g_screenIcon;
}  // namespace

std::string App::Path() { return AppFolder(); }

int Screen::TwipsPerPixelX() { return kTwipsPerPixel; }
int Screen::TwipsPerPixelY() { return kTwipsPerPixel; }
int Screen::MousePointer() { return g_screenPointer; }
void Screen::SetMouseIcon(std::shared_ptr<StdPicture> icon) { g_screenIcon = std::move(icon); }
const std::shared_ptr<StdPicture>& Screen::MouseIcon() { return g_screenIcon; }

void Screen::SetMousePointer(int pointer) {
    g_screenPointer = pointer;
    if (pointer != vbDefault) ApplyMousePointer(pointer);
}

}  // namespace plat
