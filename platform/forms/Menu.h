// A menu item of a form: caption ("&" marks the access key, "-" makes a
// separator), check mark, enabled and visible state, sub-items, and a Click
// event. The form builds its window's menu from these; invisible items are
// left out of it. Items of an array share a name and differ by Index.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Menus.h"

namespace plat {

class Form;

class Menu {
public:
    Menu(Form* form, std::string name, std::string caption, int index, UINT commandId);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    const std::string& Name() const { return name_; }
    int Index() const { return index_; }
    UINT CommandId() const { return commandId_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // A sub-item, owned by this one (index -1 outside an array).
    Menu& Add(std::string name, std::string caption, int index = -1);
    const std::vector<std::unique_ptr<Menu>>& Items() const { return items_; }
    // The item of an array inside this one, nullptr when it does not exist.
    Menu* Item(const std::string& name, int index) const;

    std::function<void()> Click;

private:
    void Changed();

    Form* form_;
    std::string name_;
    std::string caption_;
    int index_;
    UINT commandId_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::vector<std::unique_ptr<Menu>> items_;
};

}  // namespace plat
