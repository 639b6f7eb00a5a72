#include "platform/forms/Form.h"

namespace plat {

Form::Form(std::string name, DWORD style) : Container(nullptr, "Form", std::move(name), style) { SetVisible(false); }

Form::~Form() {
    menus_.clear();
    if (menuBar_) {
        if (IsWindow(hWnd())) SetMenu(hWnd(), nullptr);
        DestroyMenu(menuBar_);
    }
}

Menu& Form::AddMenu(std::string name, std::string caption) {
    menus_.push_back(std::make_unique<Menu>(this, std::move(name), std::move(caption), -1, NextMenuCommand()));
    MenusChanged();
    return *menus_.back();
}

namespace {

Menu* FindIn(const std::vector<std::unique_ptr<Menu>>& items, UINT commandId) {
    for (const auto& item : items) {
        if (item->CommandId() == commandId) return item.get();
        if (Menu* inner = FindIn(item->Items(), commandId)) return inner;
    }
    return nullptr;
}

// Appends the visible items to a menu, with their sub-menus.
void Fill(HMENU menu, const std::vector<std::unique_ptr<Menu>>& items) {
    for (const auto& item : items) {
        if (!item->Visible()) continue;
        UINT state = (item->Checked() ? MF_CHECKED : 0) | (item->Enabled() ? 0 : MF_GRAYED);
        if (item->Caption() == "-") {
            AppendMenu(menu, MF_SEPARATOR, 0, "");
        } else if (!item->Items().empty()) {
            HMENU sub = CreatePopupMenu();
            Fill(sub, item->Items());
            AppendMenu(menu, MF_POPUP | state, static_cast<UINT_PTR>(sub.value), item->Caption());
        } else {
            AppendMenu(menu, MF_STRING | state, item->CommandId(), item->Caption());
        }
    }
}

}  // namespace

Menu* Form::FindMenu(UINT commandId) const { return FindIn(menus_, commandId); }

void Form::MenusChanged() {
    if (!building_) RebuildMenuBar();
}

void Form::RebuildMenuBar() {
    building_ = true;
    HMENU old = menuBar_;
    menuBar_ = nullptr;
    if (!menus_.empty()) {
        menuBar_ = CreateMenu();
        Fill(menuBar_, menus_);
    }
    SetMenu(hWnd(), menuBar_);
    if (old) DestroyMenu(old);
    DrawMenuBar(hWnd());
    building_ = false;
}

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
        case WM_COMMAND:
            // Menu commands come without a control window.
            if (lParam == 0) {
                if (Menu* item = FindMenu(LOWORD(wParam)); item && item->Enabled() && item->Click) item->Click();
                return 0;
            }
            return Container::HandleMessage(msg, wParam, lParam);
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
