#include "platform/forms/Form.h"

namespace plat {

Form::Form(std::string name, DWORD style) : Container(nullptr, "Form", std::move(name), style) { SetVisible(false); }

Form::~Form() = default;

int Form::ScaleWidth() const {
    RECT client;
    GetClientRect(hWnd(), &client);
    return PixelsToTwips(client.right);
}

int Form::ScaleHeight() const {
    RECT client;
    GetClientRect(hWnd(), &client);
    return PixelsToTwips(client.bottom);
}

void Form::Show() {
    if (!loaded_) {
        loaded_ = true;
        if (Load) Load();
    }
    SetVisible(true);
}

bool Form::Unload() { return TryUnload(vbFormCode); }

bool Form::TryUnload(int unloadMode) {
    int cancel = 0;
    if (QueryUnload) QueryUnload(cancel, unloadMode);
    if (cancel) return false;
    if (UnloadEvent) UnloadEvent(cancel);
    if (cancel) return false;
    loaded_ = false;
    SetVisible(false);
    return true;
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CLOSE:
            // Closing hides the form; the program decides when to end.
            TryUnload(vbFormControlMenu);
            return 0;
        case WM_SIZE:
            if (Resize) Resize();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (Deactivate) Deactivate();
            } else if (Activate) {
                Activate();
            }
            return DefaultHandling(msg, wParam, lParam);
        default: return Container::HandleMessage(msg, wParam, lParam);
    }
}

}  // namespace plat
