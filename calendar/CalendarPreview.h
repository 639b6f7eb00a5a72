// The calendar control alone on a plain form with the default frame: what the
// program shows until its main window exists.
#pragma once

#include <memory>

#include "platform/forms/Form.h"

namespace CalendarPreview {

// A shown form whose inside is exactly the calendar control "ucCalendar1"
// (with the main window's navy title strip), centred on the primary screen.
// Closing the form posts WM_QUIT so that the message loop ends. The calendar
// has already shown today's month, or ended the program outside 2006-2011.
std::unique_ptr<plat::Form> CreateCalendarPreview();

}  // namespace CalendarPreview
