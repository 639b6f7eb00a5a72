#include "platform/forms/Control.h"

#include <cmath>

#include "platform/forms/Container.h"

namespace plat {

namespace {
PointerObserver g_pointerObserver;
}  // namespace

void SetPointerObserver(PointerObserver observer) { g_pointerObserver = std::move(observer); }
const PointerObserver& CurrentPointerObserver() { return g_pointerObserver; }

int TwipsToPixels(int twips) { return static_cast<int>(std::nearbyint(twips / static_cast<double>(kTwipsPerPixel))); }
int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

Control::Control(Container* parent, std::string typeName, std::string name)
    : parent_(parent), typeName_(std::move(typeName)), name_(std::move(name)) {
    // A control starts with a font of its own like its container's.
    font_ = parent ? parent->Font()->Clone() : std::make_shared<StdFont>();
    fontSubscription_ = font_->Subscribe([this] { AppearanceChanged(); });
}

Control::~Control() {
    if (g_pointerObserver.destroyed) g_pointerObserver.destroyed(this);
    if (font_) font_->Unsubscribe(fontSubscription_);
}

RECT Control::PixelRect() const {
    int left = TwipsToPixels(left_), top = TwipsToPixels(top_);
    return {left, top, left + TwipsToPixels(width_), top + TwipsToPixels(height_)};
}

void Control::Move(int left, int top, int width, int height) {
    RECT old = PixelRect();
    left_ = left;
    top_ = top;
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    GeometryChanged(old);
}

void Control::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    VisibilityChanged();
}

void Control::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    EnabledChanged();
}

void Control::SetBackColor(COLORREF color) {
    backColor_ = color;
    AppearanceChanged();
}

void Control::SetForeColor(COLORREF color) {
    foreColor_ = color;
    AppearanceChanged();
}

void Control::SetFont(std::shared_ptr<StdFont> font) {
    if (!font || font == font_) return;
    font_->Unsubscribe(fontSubscription_);
    font_ = std::move(font);
    fontSubscription_ = font_->Subscribe([this] { AppearanceChanged(); });
    AppearanceChanged();
}

void Control::ZOrder(int position) { ZOrderChanged(position); }

}  // namespace plat
