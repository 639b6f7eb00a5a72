// The real display: each visible top-level window is a borderless SDL
// window at its place on the screen, showing the window's back buffer, and
// SDL's input becomes the platform's input.
#pragma once

#include <memory>
#include <string>

#include "platform/win/Host.h"

struct SDL_Window;

namespace plat {

class SdlHost : public Host {
public:
    // Opens the display; on failure says why in `error` and returns nullptr.
    static std::unique_ptr<SdlHost> Open(std::string* error);
    ~SdlHost() override;

    std::vector<RECT> Screens() override;
    DWORD Now() override;
    bool WaitForInput(int timeoutMs) override;
    void TopLevelChanged(HWND hwnd, const TopLevelState& state) override;
    void TopLevelDestroyed(HWND hwnd) override;
    void Present(HWND hwnd, const PixelView& pixels, const RECT& area) override;
    void SetCursorShape(CursorShape shape) override;
    void SetCursorPicture(const CursorPicture* picture) override;
    bool GlobalPointer(POINT* screen, bool* leftDown) override;
    void WarpPointer(POINT screen) override;
    void SetMouseCapture(bool captured) override;
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;

private:
    SdlHost();
    // The back buffer of a shown window lives in the window's image on the
    // display, so presenting it needs no copy.
    void LendWindowImage(HWND hwnd, SDL_Window* window);
    void TakeBackImage(HWND hwnd);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace plat
