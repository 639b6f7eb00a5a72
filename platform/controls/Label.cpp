#include "platform/controls/Label.h"

#include "platform/gdi/ScopedDCState.h"
#include "platform/gdi/ScopedSelect.h"

namespace plat {

Label::Label(Container* parent, std::string name) : WindowlessControl(parent, "Label", std::move(name), Layer::Labels) {
    SetForeColor(kSysButtonText);
}

void Label::SetCaption(std::string caption) {
    if (caption == caption_) return;
    Invalidate();
    caption_ = std::move(caption);
    if (autoSize_)
        Fit();
    else
        Invalidate();
}

void Label::SetAlignment(int alignment) {
    alignment_ = alignment;
    Invalidate();
}

void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_) Fit();
}

void Label::SetBackStyle(int backStyle) {
    backStyle_ = backStyle;
    Invalidate();
}

void Label::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    if (autoSize_) Fit();
}

void Label::AppearanceChanged() {
    if (autoSize_) Fit();
    Invalidate();
}

// The label grows or shrinks to its text: the widest line and all lines.
void Label::Fit() {
    HDC dc = CreateCompatibleDC(nullptr);
    RECT r{0, 0, wordWrap_ ? TwipsToPixels(Width()) : 0, 0};
    {
        ScopedSelect font(dc, Font()->Handle());
        DrawText(dc, caption_.empty() ? " " : caption_, -1, &r, DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : 0));
    }
    DeleteDC(dc);
    Move(Left(), Top(), PixelsToTwips(caption_.empty() ? 0 : r.right), PixelsToTwips(r.bottom));
}

void Label::Paint(HDC dc) {
    RECT r = PixelRect();
    COLORREF color = 0;
    if (backStyle_ == vbOpaque) {
        OleTranslateColor(BackColor(), nullptr, &color);
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    OleTranslateColor(Enabled() ? ForeColor() : kSysGrayText, nullptr, &color);
    // The container's DC goes on to the next windowless control.
    ScopedDCState saved(dc);
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, Font()->Handle());
    UINT format = alignment_ == vbCenter ? DT_CENTER : alignment_ == vbRightJustify ? DT_RIGHT : DT_LEFT;
    // Without AutoSize a label wraps its words within its width.
    if (!autoSize_ || wordWrap_) format |= DT_WORDBREAK;
    DrawText(dc, caption_, -1, &r, format);
}

}  // namespace plat
