#include "platform/forms/StdFont.h"

#include <algorithm>
#include <cmath>

namespace plat {

StdFont::StdFont(std::string name, double size) : name_(std::move(name)), size_(size) {}

StdFont::~StdFont() {
    if (handle_) DeleteObject(handle_);
}

std::shared_ptr<StdFont> StdFont::Clone() const {
    auto copy = std::make_shared<StdFont>(name_, size_);
    copy->bold_ = bold_;
    copy->italic_ = italic_;
    copy->underline_ = underline_;
    copy->strikethrough_ = strikethrough_;
    copy->charset_ = charset_;
    return copy;
}

void StdFont::SetName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    Changed();
}
void StdFont::SetSize(double points) {
    if (std::max(points, 1.0) == size_) return;
    size_ = std::max(points, 1.0);
    Changed();
}
void StdFont::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    Changed();
}
void StdFont::SetItalic(bool italic) {
    if (italic == italic_) return;
    italic_ = italic;
    Changed();
}
void StdFont::SetUnderline(bool underline) {
    if (underline == underline_) return;
    underline_ = underline;
    Changed();
}
void StdFont::SetStrikethrough(bool strikethrough) {
    if (strikethrough == strikethrough_) return;
    strikethrough_ = strikethrough;
    Changed();
}
void StdFont::SetCharset(int charset) {
    if (charset == charset_) return;
    charset_ = charset;
    Changed();
}

// Sizes beyond any screen (a skin definition may hold one) draw at the
// largest height a font takes, instead of overflowing the conversion.
int StdFont::PixelHeight() const {
    return static_cast<int>(std::nearbyint(std::min(size_ * 96.0 / 72.0, 32767.0)));
}

HFONT StdFont::Handle() {
    if (!handle_) {
        LOGFONT lf;
        lf.lfHeight = -PixelHeight();
        lf.lfWeight = bold_ ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = italic_;
        lf.lfUnderline = underline_;
        lf.lfStrikeOut = strikethrough_;
        lf.lfCharSet = static_cast<BYTE>(charset_);
        lf.lfFaceName = name_;
        handle_ = CreateFontIndirect(&lf);
    }
    return handle_;
}

int StdFont::Subscribe(std::function<void()> changed) {
    listeners_.emplace_back(nextListener_, std::move(changed));
    return nextListener_++;
}

void StdFont::Unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void StdFont::Changed() {
    if (handle_) {
        DeleteObject(handle_);
        handle_ = nullptr;
    }
    // A listener may unsubscribe while we call it.
    auto listeners = listeners_;
    for (auto& [id, changed] : listeners)
        if (changed) changed();
}

}  // namespace plat
