#include "platform/forms/Menu.h"

#include "platform/forms/Form.h"

namespace plat {

Menu::Menu(Form* form, std::string name, std::string caption, int index, UINT commandId)
    : form_(form), name_(std::move(name)), caption_(std::move(caption)), index_(index), commandId_(commandId) {}

Menu::~Menu() = default;

void Menu::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

void Menu::SetChecked(bool checked) {
    checked_ = checked;
    Changed();
}

void Menu::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Changed();
}

void Menu::SetVisible(bool visible) {
    visible_ = visible;
    Changed();
}

Menu& Menu::Add(std::string name, std::string caption, int index) {
    items_.push_back(std::make_unique<Menu>(form_, std::move(name), std::move(caption), index, form_->NextMenuCommand()));
    Changed();
    return *items_.back();
}

Menu* Menu::Item(const std::string& name, int index) const {
    for (const auto& item : items_)
        if (item->Name() == name && item->Index() == index) return item.get();
    return nullptr;
}

void Menu::Changed() {
    if (form_) form_->MenusChanged();
}

}  // namespace plat
