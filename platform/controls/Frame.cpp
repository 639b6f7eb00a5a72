#include "platform/controls/Frame.h"

#include "platform/gdi/ScopedDCState.h"
#include "platform/gdi/ScopedSelect.h"

namespace plat {

namespace {
constexpr int kCaptionIndent = 8;
}

Frame::Frame(Container* parent, std::string name)
    : Container(parent, "Frame", std::move(name), WS_CLIPCHILDREN) {}

void Frame::SetCaption(const std::string& caption) {
    SetWindowText(hWnd(), caption);
    InvalidateRect(hWnd(), nullptr, TRUE);
}

RECT Frame::CaptionRect() const {
    std::string caption = Caption();
    HDC dc = CreateCompatibleDC(nullptr);
    RECT r{0, 0, 0, 0};
    {
        ScopedSelect font(dc, Font()->Handle());
        DrawText(dc, caption.empty() ? " " : caption, -1, &r, DT_CALCRECT | DT_SINGLELINE);
    }
    DeleteDC(dc);
    // The height counts even without a caption: it places the top line.
    if (caption.empty()) r.right = 0;
    OffsetRect(&r, kCaptionIndent, 0);
    return r;
}

void Frame::PaintBackground(HDC dc, const RECT& client) {
    // 1. The face.
    Container::PaintBackground(dc, client);

    // 2. The etched box, its top line through the middle of the caption.
    RECT caption = CaptionRect();
    RECT box = client;
    box.top = caption.Height() / 2;
    DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);

    // 3. The caption over the line, on the frame's own colour.
    if (IsRectEmpty(&caption)) return;
    COLORREF back = 0, fore = 0;
    OleTranslateColor(BackColor(), nullptr, &back);
    OleTranslateColor(Enabled() ? ForeColor() : kSysGrayText, nullptr, &fore);
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &caption, brush);
    DeleteObject(brush);
    ScopedDCState saved(dc);  // the container paints its windowless controls next
    SelectObject(dc, Font()->Handle());
    SetTextColor(dc, fore);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, Caption(), -1, &caption, DT_SINGLELINE);
}

}  // namespace plat
