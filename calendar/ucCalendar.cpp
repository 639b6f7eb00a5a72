#include "calendar/ucCalendar.h"

#include <charconv>
#include <chrono>
#include <utility>
#include <vector>

#include "calendar/modCalendar.h"
#include "gfx/cFlatControl.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/Line.h"
#include "platform/controls/Shape.h"
#include "platform/shell/ErrObject.h"
#include "platform/shell/Today.h"
#include "platform/win/Win.h"
#include "store/DbConnection.h"
#include "store/modDbPath.h"
#include "store/modSql.h"

using namespace plat;

namespace {

constexpr COLORREF kBackColor = 0x00FCEEE9;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kNavy = 0x00800000;
constexpr COLORREF kLineColor = 0x00C00000;
constexpr COLORREF kSelectedOutline = 0x00808080;
constexpr const char* kTitleBackColorProperty = "CalendarTitleBackColor";
constexpr int kCells = 42;

// Posted to the control after a key went down on one of its lists: by the
// time it arrives the list has acted on the key.
constexpr UINT WM_REBUILDAFTERKEY = WM_USER + 1;

// KeyDown's shift state.
constexpr int kCtrlMask = 2, kAltMask = 4;
constexpr int kNumpad0 = 0x60, kNumpad9 = 0x69;

constexpr const char* kWeekdayHeadings[8] = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Weekday of the 1st of the month, 1 (Sunday) .. 7 (Saturday), in the
// Gregorian calendar.
int WeekdayOfFirst(int16_t month, int16_t year) {
    using namespace std::chrono;
    weekday w{
        sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / 1}};
    return static_cast<int>(w.c_encoding()) + 1;
}

// A cell caption or list text read as a number; 0 when it is none.
int16_t NumberOf(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<int16_t>(value);
}

std::string DayText(int16_t day) {
    std::string text = std::to_string(day);
    return text.size() < 2 ? "0" + text : text;
}

bool OfShownMonth(COLORREF color) {
    return color == ucCalendar::kBlack || color == ucCalendar::kRed || color == ucCalendar::kYellow;
}

// Whether a stored day converts to a number, as the description panel needs
// it to list the row.
bool IsNumber(const DbValue& value) {
    try {
        value.Int16();
        return true;
    } catch (const ErrObject&) {
        return false;
    }
}

}  // namespace

ucCalendar::ucCalendar(Container* parent, std::string name)
    : UserControl(parent, "ucCalendar", std::move(name)) {
    // Start-up, in this order.
    // 1. Fixed colour and size (the children inherit the font set here).
    SetBackColor(kBackColor);
    Move(Left(), Top(), kWidth, kHeight);
    BuildSurface();
    // 2. A flat look for every drop-down list.
    AttachFlatControls();
    // 3. Neither list has been dropped down yet.
    m_bMonthListOpened = false;
    m_bYearListOpened = false;
    // 4. The lists.
    FillMonthList(*cmbBulan);
    FillYearList(*cmbTahun, kMinYear, kMaxYear);
    // 5. Today's month, today selected.
    SetToday();
}

ucCalendar::~ucCalendar() = default;

void ucCalendar::BuildSurface() {
    auto font = std::make_shared<StdFont>("Tahoma", 8.25);
    SetFont(font);

    // Shapes and the line, back to front: the title strip, the today marker
    // beneath the selection outline.
    BackgroundCalendarTitle = &Add<Shape>("BackgroundCalendarTitle");
    BackgroundCalendarTitle->Move(0, 0, 4305, 480);
    BackgroundCalendarTitle->SetFillStyle(vbFSSolid);
    BackgroundCalendarTitle->SetBorderStyle(vbBSNone);
    BackgroundCalendarTitle->SetFillColor(kDefaultTitleBackColor);

    shapeToday = &Add<Shape>("shapeToday");
    shapeToday->Move(0, 0, 400, 300);
    shapeToday->SetFillStyle(vbFSSolid);
    shapeToday->SetFillColor(kNavy);
    shapeToday->SetBorderStyle(vbBSNone);
    shapeToday->SetVisible(false);

    shapeSelected = &Add<Shape>("shapeSelected");
    shapeSelected->Move(0, 0, 385, 300);
    shapeSelected->SetFillStyle(vbFSTransparent);
    shapeSelected->SetBorderStyle(vbBSSolid);
    shapeSelected->SetBorderColor(kSelectedOutline);
    shapeSelected->SetVisible(false);

    Line1 = &Add<Line>("Line1");
    Line1->SetPoints(150, 840, 4140, 840);
    Line1->SetBorderColor(kLineColor);

    lblToday = &Add<Label>("lblToday");
    lblToday->Move(135, 120, 525, 195);
    lblToday->SetBackStyle(vbTransparent);
    lblToday->SetForeColor(kWhite);
    lblToday->Font()->SetBold(true);
    lblToday->SetCaption("Today");
    lblToday->Click = [this] { SetToday(); };

    lblTit.assign(8, nullptr);
    for (int i = 1; i <= 7; ++i) {
        Label& heading = Add<Label>("lblTit");
        heading.SetIndex(i);
        heading.Move(75 + 420 * (i - 1), 600, 555, 195);
        heading.SetBackStyle(vbTransparent);
        heading.SetAlignment(vbCenter);
        heading.SetForeColor(kNavy);
        heading.SetCaption(kWeekdayHeadings[i]);
        lblTit[i] = &heading;
    }

    lblDay.assign(kCells + 1, nullptr);
    for (int i = 1; i <= kCells; ++i) {
        int row = (i - 1) / 7, column = (i - 1) % 7;
        Label& cell = Add<Label>("lblDay");
        cell.SetIndex(i);
        cell.Move(150 + 420 * column, 900 + 270 * row, column == 0 ? 400 : 405, 255);
        cell.SetBackStyle(vbTransparent);
        cell.SetAlignment(vbCenter);
        cell.SetForeColor(kBlack);
        cell.Click = [this, i] { DayClick(i); };
        lblDay[i] = &cell;
    }

    cmbBulan = &Add<ComboBox>("cmbBulan");
    cmbBulan->Move(840, 75, 1400, 315);
    cmbTahun = &Add<ComboBox>("cmbTahun");
    cmbTahun->Move(2280, 75, 800, 315);
    for (ComboBox* list : {cmbBulan, cmbTahun})
        list->KeyDown = [this](int& keyCode, int shift) { ListKeyDown(keyCode, shift); };
    cmbBulan->DropDown = [this] { m_bMonthListOpened = true; };
    cmbTahun->DropDown = [this] { m_bYearListOpened = true; };
    cmbBulan->Click = [this] { MonthListClick(); };
    cmbTahun->Click = [this] { YearListClick(); };
}

void ucCalendar::AttachFlatControls() {
    for (const auto& control : Controls()) {
        if (control->TypeName() != "ComboBox") continue;
        auto flat = std::make_unique<cFlatControl>();
        // A list that cannot be hooked keeps its classic look and still works.
        try {
            flat->Attach(*control);
        } catch (const ErrObject&) {
            continue;
        }
        FlatControls.push_back(std::move(flat));
    }
}

void ucCalendar::FillMonthList(ComboBox& list) {
    list.Clear();
    auto names = modCalendar::MonthNames();
    for (int16_t month = 1; month <= 12; ++month) list.AddItem(names[month]);
}

void ucCalendar::FillYearList(ComboBox& list, int16_t MinYear, int16_t MaxYear) {
    if (MinYear > MaxYear) {
        MessageBox(hWnd(), "MinYear must be < MaxYear!", "Error", MB_OK);
        return;
    }
    if (MinYear < 1900 || MaxYear > 2100) {
        MessageBox(hWnd(), "Invalid Year!", "Error", MB_OK);
        return;
    }
    list.Clear();
    for (int year = MinYear; year <= MaxYear; ++year) list.AddItem(std::to_string(year));
}

void ucCalendar::SetToday() {
    // 1. Only the supported years; outside them the program ends at once.
    CivilDate today = Today();
    if (today.year < kMinYear || today.year > kMaxYear) {
        MessageBox(hWnd(),
                   "Current date in this machine has reached the limit of minimum/maximum date "
                   "allowed.\r\n\r\nThe application will now close.",
                   "Minimum/Maximum Date Reached", MB_OK | MB_ICONSTOP);
        EndProgramNow(0);
        return;
    }
    auto day = static_cast<int16_t>(today.day);
    auto month = static_cast<int16_t>(today.month);
    auto year = static_cast<int16_t>(today.year);
    plat::AliveToken::Watcher watch = m_alive.Watch();

    // 2. Today is the selected date.
    m_iSelectedDay = day;
    m_iSelectedMonth = month;
    m_iSelectedYear = year;

    // 3. The lists show today's month and year; once a list has been dropped
    // down its Click rebuilds the grid here as well.
    cmbBulan->SetText(modCalendar::MonthName(month));
    if (!watch.Alive()) return;
    cmbTahun->SetText(std::to_string(year));
    if (!watch.Alive()) return;

    // 4. The month, with the selection marker on today's cell.
    CreateCalendar(month, year);
    if (!watch.Alive()) return;

    // 5. Tell the container.
    if (TodaySelected)
        TodaySelected(DayText(day), modCalendar::MonthName(month), std::to_string(year));
}

COLORREF ucCalendar::CalendarTitleBackColor() const {
    return BackgroundCalendarTitle->FillColor();
}

void ucCalendar::CalendarTitleBackColor(COLORREF color) {
    BackgroundCalendarTitle->SetFillColor(color);
    // The container's store always holds the current value.
    SaveProperties();
}

void ucCalendar::InitProperties() {
    BackgroundCalendarTitle->SetFillColor(kDefaultTitleBackColor);
}

void ucCalendar::ReadProperties(const PropertyBag& bag) {
    BackgroundCalendarTitle->SetFillColor(static_cast<COLORREF>(
        bag.ReadProperty<long long>(kTitleBackColorProperty, kDefaultTitleBackColor)));
}

void ucCalendar::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty<long long>(kTitleBackColorProperty, CalendarTitleBackColor(),
                                 kDefaultTitleBackColor);
}

void ucCalendar::GeometryChanged(const RECT& oldPixelRect) {
    UserControl::GeometryChanged(oldPixelRect);
    // The size is fixed whatever the container asks.
    if (Width() != kWidth || Height() != kHeight) Move(Left(), Top(), kWidth, kHeight);
}

void ucCalendar::CreateCalendar(int16_t Month, int16_t Year) {
    // 1. Only real months.
    if (Month < 1 || Month > 12) {
        MessageBox(hWnd(), "Month must be between 1 and 12!", "Error: CreateCalendar", MB_OK);
        return;
    }

    // 2. Lengths of this month and the one before (the caller's leap rule:
    // every fourth year).
    bool leap = Year % 4 == 0;
    int days = modCalendar::DaysInMonth(Month, leap);
    int prevDays = Month > 1 ? modCalendar::DaysInMonth(static_cast<int16_t>(Month - 1), leap) : 31;

    // 3. The cell of the 1st, from the Gregorian date itself: a date text in
    // the user's short-date pattern, parsed back, gives a wrong weekday for
    // unusual or empty patterns.
    int fw = WeekdayOfFirst(Month, Year);

    // 4. Fill the cells: the previous month's last days in silver, the month
    // with its Sundays in red, then the next month's first days in silver.
    for (int i = 1; i <= kCells; ++i) {
        int number;
        COLORREF color;
        if (i < fw) {
            number = prevDays - (fw - 1 - i);
            color = kSilver;
        } else if (i < fw + days) {
            number = i - fw + 1;
            color = (i - 1) % 7 == 0 ? kRed : kBlack;
        } else {
            number = i - (fw + days) + 1;
            color = kSilver;
        }
        lblDay[i]->SetCaption(std::to_string(number));
        lblDay[i]->SetForeColor(color);
    }

    // 5. Today and the special dates.
    MarkTodayAndSpecialDates(Month, Year);

    // 6. The selection marker.
    PlaceSelectionMarker(Month, Year);

    // 7. Tell the container.
    if (CalendarCreated) CalendarCreated(Month, Year);
}

// The shown month and year come as arguments: they are what the lists show
// whenever the grid is built from them, and the grid's own month otherwise.
void ucCalendar::MarkTodayAndSpecialDates(int16_t m, int16_t y) {
    // 1. Today's cell: yellow on the navy marker. Silver cells are skipped,
    // so only one cell can match.
    CivilDate today = Today();
    if (today.year == y && today.month == m) {
        shapeToday->SetVisible(true);
        std::string d = std::to_string(today.day);
        for (int i = 1; i <= kCells; ++i) {
            Label& cell = *lblDay[i];
            if (cell.Caption() == d && (cell.ForeColor() == kRed || cell.ForeColor() == kBlack)) {
                MoveMarkerToCell(*shapeToday, i);
                cell.SetForeColor(kYellow);
            }
        }
    } else {
        shapeToday->SetVisible(false);
    }
    for (int i = 1; i <= kCells; ++i)
        if (lblDay[i]->Font()->Bold()) lblDay[i]->Font()->SetBold(false);

    // 2. Special dates of the shown month turn black cells red: the first and
    // the last day of each entry. The days are gathered before any cell
    // changes, so a read that fails partway marks nothing. A row whose days
    // are not numbers marks neither, just as the description panel leaves it
    // out; the other rows still mark theirs.
    std::vector<std::pair<std::string, std::string>> days;
    try {
        DbConnection connection;
        connection.OpenFile(modDbPath::GetCalendarDbPath());
        connection.PrepareConnection("");
        DbResultSet rows = connection.Query(modSql::SelectSpecialDates(m, y));
        while (!rows.NextRow(1)) {
            DbValue start = rows.Field("DateStart", true);
            DbValue finish = rows.Field("DateFinish", true);
            if (IsNumber(start) && IsNumber(finish)) days.emplace_back(start.Text(), finish.Text());
        }
        rows.Close();
        connection.Close();
    } catch (const ErrObject&) {
        return;
    }
    for (const auto& [ds, df] : days) {
        for (int i = 1; i <= kCells; ++i) {
            Label& cell = *lblDay[i];
            if ((cell.Caption() == ds || cell.Caption() == df) && cell.ForeColor() == kBlack)
                cell.SetForeColor(kRed);
        }
    }
}

void ucCalendar::PlaceSelectionMarker(int16_t Month, int16_t Year) {
    // The selected date in the shown month: its cell. When no cell matches
    // the marker keeps its place and visibility.
    if (m_iSelectedMonth == Month && m_iSelectedYear == Year) {
        for (int i = 1; i <= kCells; ++i) {
            if (NumberOf(lblDay[i]->Caption()) == m_iSelectedDay &&
                OfShownMonth(lblDay[i]->ForeColor())) {
                MoveMarkerToCell(*shapeSelected, i);
                shapeSelected->SetVisible(true);
                break;
            }
        }
        return;
    }

    // Otherwise it may be one of the silver cells of a neighbour month.
    shapeSelected->SetVisible(false);
    bool inPrevious = (m_iSelectedYear == Year && m_iSelectedMonth == Month - 1) ||
                      (Month == 1 && m_iSelectedMonth == 12 && m_iSelectedYear == Year - 1);
    bool inNext = (m_iSelectedYear == Year && m_iSelectedMonth == Month + 1) ||
                  (Month == 12 && m_iSelectedMonth == 1 && m_iSelectedYear == Year + 1);
    int first = inPrevious ? 1 : inNext ? 29 : 0;
    if (first == 0) return;
    for (int i = first; i < first + 14; ++i) {
        if (NumberOf(lblDay[i]->Caption()) == m_iSelectedDay && lblDay[i]->ForeColor() == kSilver) {
            MoveMarkerToCell(*shapeSelected, i);
            shapeSelected->SetVisible(true);
        }
    }
}

void ucCalendar::MoveMarkerToCell(Shape& marker, int cell) {
    marker.Move(lblDay[cell]->Left(), lblDay[cell]->Top() - 40, marker.Width(), marker.Height());
}

void ucCalendar::ListKeyDown(int keyCode, int shift) {
    // The list has not acted on the key yet: rebuild once it has, so that the
    // grid shows what the lists show after the key, not before it. A key that
    // types a character acts later still, through its text; whatever it
    // chooses then rebuilds as a user's change.
    bool typesText = (shift & (kCtrlMask | kAltMask)) == 0 &&
                     ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9') ||
                      (keyCode >= kNumpad0 && keyCode <= kNumpad9) || keyCode == VK_SPACE);
    if (typesText || m_bKeyRebuildPending) return;
    m_bKeyRebuildPending = PostMessage(hWnd(), WM_REBUILDAFTERKEY, 0, 0) != FALSE;
}

// Before a list has been dropped down only the user's own changes rebuild;
// while a key's rebuild is on its way, that rebuild covers the change.
void ucCalendar::MonthListClick() {
    bool byUser = std::exchange(m_bUserChangedList, false);
    if (m_bKeyRebuildPending) return;
    if (m_bMonthListOpened || byUser) CreateCalendarFromLists();
}

void ucCalendar::YearListClick() {
    bool byUser = std::exchange(m_bUserChangedList, false);
    if (m_bKeyRebuildPending) return;
    if (m_bYearListOpened || byUser) CreateCalendarFromLists();
}

void ucCalendar::CreateCalendarFromLists() {
    CreateCalendar(ShownMonth(), ShownYear());
}

void ucCalendar::DayClick(int cell) {
    Label& clicked = *lblDay[cell];
    int16_t n = NumberOf(clicked.Caption());
    COLORREF c = clicked.ForeColor();
    int16_t M = ShownMonth();
    int16_t Y = ShownYear();

    if (n >= 16 && c == kSilver) {
        // A leading cell: the previous month.
        m_iSelectedDay = n;
        m_iSelectedMonth = M == 1 ? 12 : static_cast<int16_t>(M - 1);
        m_iSelectedYear = M == 1 ? static_cast<int16_t>(Y - 1) : Y;
    } else if (n < 15 && c == kSilver) {
        // A trailing cell: the next month.
        m_iSelectedDay = n;
        m_iSelectedMonth = M == 12 ? 1 : static_cast<int16_t>(M + 1);
        m_iSelectedYear = M == 12 ? static_cast<int16_t>(Y + 1) : Y;
    } else if (OfShownMonth(c)) {
        m_iSelectedDay = n;
        m_iSelectedMonth = M;
        m_iSelectedYear = Y;
    }

    // The shown month stays; only the marker moves.
    MoveMarkerToCell(*shapeSelected, cell);
    shapeSelected->SetVisible(true);
    if (DateSelected)
        DateSelected(DayText(m_iSelectedDay), modCalendar::MonthName(m_iSelectedMonth),
                     std::to_string(m_iSelectedYear));
}

int16_t ucCalendar::ShownMonth() const {
    return modCalendar::MonthNumber(cmbBulan->Text());
}

int16_t ucCalendar::ShownYear() const {
    return NumberOf(cmbTahun->Text());
}

LRESULT ucCalendar::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A list tells of a change the user made just before raising its Click.
    if (msg == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) m_bUserChangedList = true;
    if (msg == WM_REBUILDAFTERKEY) {
        if (m_bKeyRebuildPending) {
            m_bKeyRebuildPending = false;
            CreateCalendarFromLists();
        }
        return 0;
    }
    return UserControl::HandleMessage(msg, wParam, lParam);
}
