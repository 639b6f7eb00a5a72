// A vertical scroll bar: arrows that step by SmallChange and repeat while
// held, a track that pages by LargeChange, and a thumb to drag. Value stays
// between Min and Max (Max may be below Min; the down arrow then counts
// down). Change follows every change of Value except those made while the
// thumb is dragged: those raise Scroll, and Change comes once on release.
#pragma once

#include <functional>

#include "platform/controls/ScrollBarLook.h"
#include "platform/forms/WindowedControl.h"

namespace plat {

class VScrollBar : public WindowedControl {
public:
    VScrollBar(Container* parent, std::string name);

    int Min() const { return min_; }
    void SetMin(int min);
    int Max() const { return max_; }
    void SetMax(int max);
    int Value() const { return value_; }
    void SetValue(int value);
    int SmallChange() const { return smallChange_; }
    void SetSmallChange(int change) { smallChange_ = change < 1 ? 1 : change; }
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int change) { largeChange_ = change < 1 ? 1 : change; }

    // First repeat of a held arrow or track, then the pace of the others.
    static constexpr UINT kRepeatDelayMs = 350;
    static constexpr UINT kRepeatIntervalMs = 50;

    std::function<void()> Change;
    std::function<void()> Scroll;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void EnabledChanged() override;

private:
    using Part = ScrollBarLook::Part;

    // The bar as it is now, the thumb under the pointer while dragged.
    ScrollBarLook Measure() const;
    Part PartAt(POINT p) const;
    int ValueAtThumbTop(int top) const;
    void OnButtonDown(POINT p);
    void OnRepeat();
    void OnDrag(POINT p);
    void EndGesture();
    void Step(Part part);
    bool Apply(int value);
    void Repaint();
    void Paint();

    int min_ = 0, max_ = 32767, value_ = 0;
    int smallChange_ = 1, largeChange_ = 1;
    Part pressed_ = Part::None;   // the part held down, if any
    bool pressedInside_ = false;  // whether the pointer is still on it
    int dragOffset_ = 0;          // pointer's distance below the thumb's top
    int dragTop_ = 0;             // where the dragged thumb is drawn
    int dragStartValue_ = 0;
};

}  // namespace plat
