#include "platform/forms/UserControl.h"

namespace plat {

UserControl::UserControl(Container* parent, std::string typeName, std::string name)
    : Container(parent, std::move(typeName), std::move(name), WS_CLIPCHILDREN) {}

UserControl::~UserControl() = default;

void UserControl::RestoreProperties() {
    const PropertyBag* stored = Parent() ? Parent()->StoredProperties(Name()) : nullptr;
    if (stored)
        ReadProperties(*stored);
    else
        InitProperties();
}

void UserControl::SaveProperties() {
    if (!Parent()) return;
    PropertyBag bag;
    WriteProperties(bag);
    Parent()->StoreProperties(Name(), std::move(bag));
}

}  // namespace plat
