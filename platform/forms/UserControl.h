// A control made of other controls, with its own window, events and
// persisted properties. Its container keeps the persisted values: they are
// restored (or the defaults set) when the container creates the control,
// and saved when the container asks.
#pragma once

#include "platform/forms/Container.h"
#include "platform/forms/PropertyBag.h"

namespace plat {

class UserControl : public Container {
public:
    UserControl(Container* parent, std::string typeName, std::string name);
    ~UserControl() override;

    // Called by the container once the control is built.
    void RestoreProperties();
    void SaveProperties();

protected:
    // A new instance without stored values.
    virtual void InitProperties() {}
    virtual void ReadProperties(const PropertyBag& /*bag*/) {}
    virtual void WriteProperties(PropertyBag& /*bag*/) const {}
};

}  // namespace plat
