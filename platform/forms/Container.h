// A windowed control that holds other controls and owns them. It paints its
// windowless children over its background and beneath its windowed children
// — shapes and lines first, then images, then labels — and hands them the
// clicks that land on them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/PropertyBag.h"
#include "platform/forms/WindowedControl.h"

namespace plat {

class WindowlessControl;

class Container : public WindowedControl {
public:
    using WindowedControl::WindowedControl;
    ~Container() override;

    // Creates a control inside this one; the container owns it.
    template <class T, class... Args>
    T& Add(std::string name, Args&&... args) {
        auto control = std::make_unique<T>(this, std::move(name), std::forward<Args>(args)...);
        T& result = *control;
        children_.push_back(std::move(control));
        ChildAdded(result);
        return result;
    }

    // The persisted properties of the user controls inside, by name.
    const PropertyBag* StoredProperties(const std::string& controlName) const;
    void StoreProperties(const std::string& controlName, PropertyBag bag);

    // The controls inside, in creation order.
    const std::vector<std::unique_ptr<Control>>& Controls() const { return children_; }

    // Repaints the part of the inside where a windowless child lies.
    void InvalidateChild(const RECT& pixelRect);
    // Brings a windowless child to the front (0) or back (1) of its layer.
    void ReorderWindowless(WindowlessControl& child, int position);

    // The client area's background is painted with BackColor; a container
    // may paint more under its children.
    std::function<void(HDC)> Paint;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    virtual void PaintBackground(HDC dc, const RECT& client);
    Control* ControlAt(POINT clientPoint) override;
    void AppearanceChanged() override;

private:
    void ChildAdded(Control& child);
    WindowlessControl* WindowlessAt(POINT clientPoint) const;
    void PaintWindowless(HDC dc);

    std::vector<std::unique_ptr<Control>> children_;
    std::vector<WindowlessControl*> windowless_;  // back to front
    std::map<std::string, PropertyBag> storedProperties_;
    WindowlessControl* pressed_ = nullptr;
};

}  // namespace plat
