// The month calendar control: a title strip with month and year lists and a
// "Today" label over a 6 x 7 grid of day cells. It lays out one month at a
// time, marks today and the month's special dates from the calendar database,
// tracks the selected date and tells its container through events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/UserControl.h"
#include "platform/win/AliveToken.h"

namespace plat {
class ComboBox;
class Label;
class Line;
class Shape;
}  // namespace plat

class cFlatControl;

class ucCalendar : public plat::UserControl {
  public:
    // The fixed size, in twips.
    static constexpr int kWidth = 3250;
    static constexpr int kHeight = 2655;
    // Years the lists offer and "Today" accepts.
    static constexpr int16_t kMinYear = 2006;
    static constexpr int16_t kMaxYear = 2011;

    // Text colours of the day cells; each is also the cell's classification.
    static constexpr plat::COLORREF kBlack = 0x00000000;   // shown month, Monday to Saturday
    static constexpr plat::COLORREF kRed = 0x000000FF;     // shown month, Sunday or special date
    static constexpr plat::COLORREF kYellow = 0x0000FFFF;  // today
    static constexpr plat::COLORREF kSilver = 0x00C0C0C0;  // previous or next month
    static constexpr plat::COLORREF kDefaultTitleBackColor = 0x00C00000;

    ucCalendar(plat::Container* parent, std::string name);
    ~ucCalendar() override;  // where cFlatControl is complete

    // Selects today, shows its month and raises TodaySelected. Outside the
    // supported years it says so and ends the program.
    void SetToday();

    plat::COLORREF CalendarTitleBackColor() const;
    void CalendarTitleBackColor(plat::COLORREF color);

    // Lays out one month in the 42 cells; Month outside 1..12 is refused with
    // a message and changes nothing.
    void CreateCalendar(int16_t Month, int16_t Year);

    // Fill the month list with the twelve names and the year list with
    // MinYear..MaxYear; a reversed or out-of-range pair is refused with a
    // message and leaves the list as it was.
    void FillMonthList(plat::ComboBox& list);
    void FillYearList(plat::ComboBox& list, int16_t MinYear, int16_t MaxYear);

    // The selected date.
    int16_t SelectedDayNumber() const { return m_iSelectedDay; }
    int16_t SelectedMonthNumber() const { return m_iSelectedMonth; }
    int16_t SelectedYearNumber() const { return m_iSelectedYear; }
    bool MonthListOpened() const { return m_bMonthListOpened; }
    bool YearListOpened() const { return m_bYearListOpened; }
    // The flat looks of the lists, in the order the lists were created.
    const std::vector<std::unique_ptr<cFlatControl>>& FlatControlList() const {
        return FlatControls;
    }

    // Events, raised synchronously.
    std::function<void(int16_t Month, int16_t Year)> CalendarCreated;
    std::function<void(const std::string& Day, const std::string& MonthName,
                       const std::string& Year)>
        DateSelected;
    std::function<void(const std::string& Day, const std::string& MonthName,
                       const std::string& Year)>
        TodaySelected;

    // The surface, under the design's names. Control arrays are indexed as
    // the design indexes them: lblTit[1..7], lblDay[1..42]; entry 0 is unused.
    plat::Shape* BackgroundCalendarTitle = nullptr;
    plat::Shape* shapeToday = nullptr;
    plat::Shape* shapeSelected = nullptr;
    plat::Line* Line1 = nullptr;
    plat::Label* lblToday = nullptr;
    std::vector<plat::Label*> lblTit;
    std::vector<plat::Label*> lblDay;
    plat::ComboBox* cmbBulan = nullptr;
    plat::ComboBox* cmbTahun = nullptr;

  protected:
    void InitProperties() override;
    void ReadProperties(const plat::PropertyBag& bag) override;
    void WriteProperties(plat::PropertyBag& bag) const override;
    void GeometryChanged(const plat::RECT& oldPixelRect) override;
    plat::LRESULT HandleMessage(plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam) override;

  private:
    void BuildSurface();
    void AttachFlatControls();
    void MarkTodayAndSpecialDates(int16_t m, int16_t y);
    void PlaceSelectionMarker(int16_t Month, int16_t Year);
    void MoveMarkerToCell(plat::Shape& marker, int cell);

    // Handlers.
    void ListKeyDown(int keyCode, int shift);
    void MonthListClick();
    void YearListClick();
    void DayClick(int cell);
    void CreateCalendarFromLists();

    // The shown month and year, read from the lists.
    int16_t ShownMonth() const;
    int16_t ShownYear() const;

    int16_t m_iSelectedDay = 0;
    int16_t m_iSelectedMonth = 0;
    int16_t m_iSelectedYear = 0;
    bool m_bMonthListOpened = false;
    bool m_bYearListOpened = false;
    // A key went down on a list; the grid is rebuilt once the list has acted on it.
    bool m_bKeyRebuildPending = false;
    // The list's change notification came: the Click that follows is the user's.
    bool m_bUserChangedList = false;
    // One flat look per drop-down list, kept for the control's lifetime;
    // destroyed before the lists' windows, so each detaches in time.
    std::vector<std::unique_ptr<cFlatControl>> FlatControls;
    // Tells code after an event whether the handler destroyed the control.
    // Last, so that it goes first.
    plat::AliveToken m_alive;
};
