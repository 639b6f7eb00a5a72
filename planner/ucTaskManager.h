// The day sheet as the main window sees it: about eleven of the 24 hour
// rows shown through a clipping box, with a scroll bar beside them. It
// scrolls by moving the hour sheet inside the box, keeps the row that has
// the focus in view, passes filling and clearing down to the sheet and the
// sheet's finished edits up to its container.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/UserControl.h"
#include "platform/win/AliveToken.h"

namespace plat {
class PictureBox;
class VScrollBar;
}  // namespace plat

class ucTask;

class ucTaskManager : public plat::UserControl {
  public:
    // The clipping box, in twips; the control always has its size.
    static constexpr int kWidth = 3250;
    static constexpr int kHeight = 4600;
    // Scroll values: each step moves the sheet by one row.
    static constexpr int16_t kMinValue = 1;
    static constexpr int16_t kMaxValue = 14;
    static constexpr int16_t kStartValue = 9;
    // Rows scrolled per notch of the mouse wheel.
    static constexpr int kWheelRows = 3;

    ucTaskManager(plat::Container* parent, std::string name);

    // Forwarded to the hour sheet.
    void ResetTaskDescription();
    void SetTaskDescription(const int16_t& hour, const std::string& text);

    // The top of the sheet, in twips of the clipping box, for a scroll value.
    static int SheetTopFor(int16_t value);

    // Events, raised synchronously.
    // The scroll value has changed; raised after the sheet has moved.
    std::function<void(const int16_t& value)> ScrollValue;
    // The note of `index` has the focus; raised after the sheet has scrolled to it.
    std::function<void(const int16_t& index)> FocusedTask;
    // The note of `hour` has lost the focus with content `text`.
    std::function<void(const int16_t& hour, const std::string& text)> TaskHoursLostFocus;

    // The children, under the design's names.
    plat::PictureBox* Picture1 = nullptr;
    ucTask* ucTask1 = nullptr;
    plat::VScrollBar* VScroll = nullptr;

  protected:
    void GeometryChanged(const plat::RECT& oldPixelRect) override;
    plat::LRESULT HandleMessage(plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam) override;

  private:
    void BuildChildren();
    void PlaceClippingBox();

    // Handlers.
    void ScrollChange();
    void KeepInView(int16_t hour);
    void Wheel(int delta);

    // The value last told through ScrollValue: a thumb drag tells each value
    // as the thumb passes it, and its closing Change repeats nothing.
    int16_t m_iToldValue = 0;
    // Wheel movement smaller than a notch, kept until it adds up to one.
    int m_iWheelRest = 0;
    // Tells code after an event whether the handler destroyed the control.
    // Last, so that it goes first.
    plat::AliveToken m_alive;
};
