#include "platform/controls/PictureBox.h"

#include "platform/gdi/ScopedSelect.h"
#include "platform/gdi/StdPicture.h"

namespace plat {

PictureBox::PictureBox(Container* parent, std::string name)
    : Container(parent, "PictureBox", std::move(name), WS_CLIPCHILDREN, WS_EX_CLIENTEDGE) {}

void PictureBox::SetPicture(std::shared_ptr<StdPicture> picture) {
    picture_ = std::move(picture);
    InvalidateRect(hWnd(), nullptr, TRUE);
}

void PictureBox::SetBorderStyle(int borderStyle) {
    borderStyle = borderStyle == vbFixedSingle ? vbFixedSingle : 0;
    if (borderStyle == borderStyle_) return;
    borderStyle_ = borderStyle;
    // The edge is the window's client edge: the window system draws it and
    // measures the inside from it, so children move in with the border.
    LONG_PTR exStyle = GetWindowLong(hWnd(), GWL_EXSTYLE);
    exStyle = borderStyle_ == vbFixedSingle ? (exStyle | WS_EX_CLIENTEDGE)
                                            : (exStyle & ~LONG_PTR(WS_EX_CLIENTEDGE));
    SetWindowLong(hWnd(), GWL_EXSTYLE, exStyle);
    SetWindowPos(hWnd(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(hWnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

int PictureBox::ScaleWidth() const {
    RECT client;
    GetClientRect(hWnd(), &client);
    return PixelsToTwips(client.right);
}

int PictureBox::ScaleHeight() const {
    RECT client;
    GetClientRect(hWnd(), &client);
    return PixelsToTwips(client.bottom);
}

void PictureBox::PaintBackground(HDC dc, const RECT& client) {
    Container::PaintBackground(dc, client);
    if (!picture_) return;
    HDC memory = CreateCompatibleDC(dc);
    {
        ScopedSelect picture(memory, picture_->Handle());
        BitBlt(dc, 0, 0, picture_->Width(), picture_->Height(), memory, 0, 0, SRCCOPY);
    }
    DeleteDC(memory);
}

}  // namespace plat
