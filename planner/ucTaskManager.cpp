#include "planner/ucTaskManager.h"

#include <algorithm>
#include <utility>

#include "planner/ucTask.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/VScrollBar.h"
#include "platform/win/Win.h"

using namespace plat;

namespace {

// Places in twips.
constexpr int kFirstTop = -15;    // the sheet's top at the first value
constexpr int kScrollStep = 404;  // one value further moves it this much, a twip short of a row
constexpr int kBarLeft = 3015, kBarTop = -15, kBarWidth = 240, kBarHeight = 4620;
// Values the scroll bar's track pages by.
constexpr int kLargeChange = 10;
// Rows wholly visible at value v are v - 1 .. v + kLastWhole - 1.
constexpr int kLastWhole = 10;

}  // namespace

ucTaskManager::ucTaskManager(Container* parent, std::string name)
    : UserControl(parent, "ucTaskManager", std::move(name)) {
    BuildChildren();
    // 1. The clipping box at the origin; the control takes its size.
    PlaceClippingBox();
    // 2. The sheet at the top of the box.
    ucTask1->SetTop(kFirstTop);
    // 3. Scrolled to hour 8; the scroll change moves the sheet and tells
    //    the container.
    VScroll->SetValue(kStartValue);
}

void ucTaskManager::BuildChildren() {
    Picture1 = &Add<PictureBox>("Picture1");
    Picture1->SetBorderStyle(0);
    Picture1->Move(0, 0, kWidth, kHeight);

    ucTask1 = &Picture1->Add<ucTask>("ucTask1");
    ucTask1->SetLeft(0);
    ucTask1->TaskFocusChange = [this](const int16_t& index) { KeepInView(index); };
    ucTask1->TaskLostFocus = [this](const int16_t& index, const std::string& text) {
        if (TaskHoursLostFocus) TaskHoursLostFocus(index, text);
    };

    // Created after the sheet, the bar lies in front of it.
    VScroll = &Picture1->Add<VScrollBar>("VScroll");
    VScroll->Move(kBarLeft, kBarTop, kBarWidth, kBarHeight);
    VScroll->SetMin(kMinValue);
    VScroll->SetMax(kMaxValue);
    VScroll->SetSmallChange(1);
    VScroll->SetLargeChange(kLargeChange);
    VScroll->ZOrder(0);
    // A dragged thumb raises Scroll for every value it passes and Change
    // once released: the sheet follows both.
    VScroll->Change = [this] { ScrollChange(); };
    VScroll->Scroll = [this] { ScrollChange(); };
}

void ucTaskManager::PlaceClippingBox() {
    Picture1->Move(0, 0, Picture1->Width(), kHeight);
    if (Width() != Picture1->Width() || Height() != Picture1->Height())
        Move(Left(), Top(), Picture1->Width(), Picture1->Height());
}

void ucTaskManager::GeometryChanged(const RECT& oldPixelRect) {
    UserControl::GeometryChanged(oldPixelRect);
    // The control keeps the clipping box's size whatever the container asks.
    if (Picture1) PlaceClippingBox();
}

int ucTaskManager::SheetTopFor(int16_t value) {
    return value <= 1 ? kFirstTop : -(value - 1) * kScrollStep;
}

void ucTaskManager::ResetTaskDescription() {
    ucTask1->ResetTaskDescription();
}

void ucTaskManager::SetTaskDescription(const int16_t& hour, const std::string& text) {
    ucTask1->SetTaskDescription(hour, text);
}

void ucTaskManager::ScrollChange() {
    // 1. Move the sheet to the value.
    auto value = static_cast<int16_t>(VScroll->Value());
    ucTask1->SetTop(SheetTopFor(value));
    // 2. Tell the container, once per value.
    if (value == m_iToldValue) return;
    m_iToldValue = value;
    if (ScrollValue) ScrollValue(value);
}

void ucTaskManager::KeepInView(int16_t hour) {
    int value = VScroll->Value();
    int wanted = value;
    // 1. The value that shows the focused row. A row just past either edge
    //    moves the sheet by one row; a row further away (the focus came by
    //    Tab from another control, or from code) is brought in wholly too,
    //    at the edge it was nearest to.
    if (value < kMinValue || value > kMaxValue) {
        // no value of the bar; leave it
    } else if (value == kMinValue) {
        if (hour >= kLastWhole + 1) wanted = hour - (kLastWhole - 1);
    } else if (value < kMaxValue) {
        if (hour < value - 1)
            wanted = hour + 1;
        else if (hour >= value + kLastWhole)
            wanted = hour - (kLastWhole - 1);
    } else {
        // At the last value the sheet steps back one row as soon as a row
        // above the bottom one gets the focus, even one still in view.
        if (hour <= kMaxValue - 1)
            wanted = std::min(hour + 1, kMaxValue - 1);
        else if (hour >= ucTask::kHours - 1)
            wanted = VScroll->Max();
    }
    wanted = std::clamp(wanted, VScroll->Min(), VScroll->Max());
    // 2. Setting a new value runs the scroll change.
    if (wanted != value && !m_alive.Survives([&] { VScroll->SetValue(wanted); })) return;
    // 3. Tell the container in every case.
    if (FocusedTask) FocusedTask(hour);
}

void ucTaskManager::Wheel(int delta) {
    // A notch away from the user scrolls up; fine wheels send parts of a
    // notch, which add up.
    m_iWheelRest += delta;
    int notches = m_iWheelRest / WHEEL_DELTA;
    m_iWheelRest -= notches * WHEEL_DELTA;
    if (notches == 0) return;
    // A turn past the end is not kept for the way back.
    int target = VScroll->Value() - notches * kWheelRows;
    VScroll->SetValue(std::clamp(target, VScroll->Min(), VScroll->Max()));
}

LRESULT ucTaskManager::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The wheel over any part of the sheet or the bar comes up here from the
    // window under the pointer.
    if (msg == WM_MOUSEWHEEL) {
        Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    }
    return UserControl::HandleMessage(msg, wParam, lParam);
}
