// A top-level window holding controls: shown and hidden, captioned, closed
// through QueryUnload and Unload, with Load, Resize and activation events.
#pragma once

#include "platform/forms/Container.h"
#include "platform/forms/Menu.h"

namespace plat {

// Why a form is being closed (QueryUnload's unloadMode).
inline constexpr int vbFormControlMenu = 0;
inline constexpr int vbFormCode = 1;

class Form : public Container {
public:
    // A fixed single frame with caption, window menu and minimise box.
    static constexpr DWORD kFixedSingle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

    explicit Form(std::string name, DWORD style = kFixedSingle);
    ~Form() override;

    std::string Caption() const { return GetWindowText(hWnd()); }
    void SetCaption(const std::string& caption) { SetWindowText(hWnd(), caption); }

    // The inside, in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;

    // The first Show raises Load before the window appears.
    void Show();
    void Hide() { SetVisible(false); }
    // Closes the form from code: QueryUnload and Unload may still cancel.
    bool Unload();
    bool IsLoaded() const { return loaded_; }

    // The window's menu bar, built from these items.
    Menu& AddMenu(std::string name, std::string caption);
    const std::vector<std::unique_ptr<Menu>>& Menus() const { return menus_; }
    Menu* FindMenu(UINT commandId) const;
    // Called by the menu items.
    UINT NextMenuCommand() { return nextMenuCommand_++; }
    void MenusChanged();

    std::function<void()> Load;
    std::function<void(int& cancel, int unloadMode)> QueryUnload;
    std::function<void(int& cancel)> UnloadEvent;
    std::function<void()> Resize;
    std::function<void()> Activate;
    std::function<void()> Deactivate;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool TryUnload(int unloadMode);
    void RebuildMenuBar();
    bool loaded_ = false;
    std::vector<std::unique_ptr<Menu>> menus_;
    UINT nextMenuCommand_ = 1000;
    HMENU menuBar_;
    bool building_ = false;
};

}  // namespace plat
