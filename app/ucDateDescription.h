// The panel under the month grid that lists the shown month's special dates,
// one red line each, and the main window's handler that fills it whenever
// the calendar has built a month.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/forms/UserControl.h"

namespace plat {
class Label;
}

class ucDateDescription : public plat::UserControl {
  public:
    // The width is fixed; the height is the container's choice.
    static constexpr int kWidth = 3250;
    static constexpr int kInitialHeight = 330;
    static constexpr plat::COLORREF kBackColor = 0x00FCEEE9;  // RGB(233, 238, 252)
    static constexpr plat::COLORREF kTextColor = 0x000000FF;  // red
    static constexpr const char* kDesignText = "1 Januari : Tahun Baru Masehi";

    ucDateDescription(plat::Container* parent, std::string name);

    void SetDateDescription(const std::string& text);

    // Sized to its text; shows the design text until the first description.
    plat::Label* Label1 = nullptr;

  protected:
    void GeometryChanged(const plat::RECT& oldPixelRect) override;
};

// The month's special dates as the panel shows them: one line per SpecialDate
// row of that month whose Year is `year` or 0, in ascending DateStart, each
// ending in "\r\n"; the empty text for a month without entries. A row whose
// Month, DateStart or DateFinish is not a number is passed over. Nothing when
// the calendar file cannot be read.
std::optional<std::string> DescribeSpecialDates(int16_t month, int16_t year);

// The main window's CalendarCreated handler: the panel shows the month's
// description, or no dates at all when the file could not be read.
void ShowSpecialDates(ucDateDescription& panel, int16_t month, int16_t year);
