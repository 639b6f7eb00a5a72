// The month calendar control on a headless form: the grid of each month, today
// and special-date marking from a temporary calendar database, clicks on day
// cells, "Today" and the supported years, the lists, the title colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "calendar/CalendarPreview.h"
#include "calendar/modCalendar.h"
#include "calendar/ucCalendar.h"
#include "gfx/cFlatControl.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/Shape.h"
#include "platform/forms/Form.h"
#include "platform/host/testdriver/TestDriver.h"
#include "platform/shell/RegionalSettings.h"
#include "tests/store/StoreFixture.h"

namespace {

using namespace plat;

constexpr COLORREF kNavy = 0x00800000, kGrey = 0x00808080, kBackground = 0x00FCEEE9;
constexpr CivilDate kMidJune2009{2009, 6, 15};

using DateTexts = std::array<std::string, 3>;

class CalendarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetPlatform();
        folder.emplace();
        test::SetToday(kMidJune2009);
        form = std::make_unique<Form>("frmMain");
        form->Move(0, 0, 4500, 3600);
        form->Show();
        cal = &Create("ucCalendar1");
        PumpMessages();
    }
    void TearDown() override {
        form.reset();
        folder.reset();
        test::ResetPlatform();
    }

    ucCalendar& Create(const std::string& name) {
        auto& c = form->Add<ucCalendar>(name);
        c.CalendarCreated = [this](int16_t m, int16_t y) { created.push_back({m, y}); };
        c.DateSelected = [this](auto& d, auto& m, auto& y) { selected.push_back({d, m, y}); };
        c.TodaySelected = [this](auto& d, auto& m, auto& y) { todays.push_back({d, m, y}); };
        return c;
    }

    // Shows a month as the lists would: their texts, then the grid.
    void Show(int16_t month, int16_t year) {
        cal->cmbBulan->SetText(modCalendar::MonthName(month));
        cal->cmbTahun->SetText(std::to_string(year));
        cal->CreateCalendar(month, year);
        created.clear();
    }

    // The 42 cells as "caption+colour", rows split by " / "; colour letters:
    // none for black, r red, y yellow, s silver.
    std::string Grid() const { return GridOf(*cal); }
    static std::string GridOf(const ucCalendar& c) {
        std::string out;
        for (int i = 1; i <= 42; ++i) {
            const Label& cell = *c.lblDay[i];
            out += cell.Caption();
            switch (cell.ForeColor()) {
                case ucCalendar::kBlack:
                    break;
                case ucCalendar::kRed:
                    out += 'r';
                    break;
                case ucCalendar::kYellow:
                    out += 'y';
                    break;
                case ucCalendar::kSilver:
                    out += 's';
                    break;
                default:
                    out += '?';
            }
            if (i < 42) out += i % 7 == 0 ? " / " : " ";
        }
        return out;
    }

    // The grid shows the month and year the lists show, built `builds`
    // times since `before` events.
    void ExpectGridFollowsLists(size_t before, const std::string& what, size_t builds = 1) {
        int16_t m = modCalendar::MonthNumber(cal->cmbBulan->Text());
        int16_t y = static_cast<int16_t>(std::stoi(cal->cmbTahun->Text()));
        ASSERT_EQ(created.size(), before + builds) << what;
        if (builds) {
            EXPECT_EQ(created.back(), (std::pair<int16_t, int16_t>{m, y})) << what;
        }
        if (!reference) {
            reference = &form->Add<ucCalendar>("ucReference");
            reference->Move(0, 2700, 0, 0);
        }
        reference->CreateCalendar(m, y);
        EXPECT_EQ(Grid(), GridOf(*reference)) << what;
    }

    // The drop-down button of a list, and a visible row of its open list.
    void ClickBox(const ComboBox& list) {
        RECT r;
        GetClientRect(list.hWnd(), &r);
        POINT p = test::ClientToScreenPoint(list.hWnd(), r.right - 8, r.bottom / 2);
        test::Click(p.x, p.y);
    }
    void ClickRow(const ComboBox& list, int row) {
        RECT r;
        GetClientRect(list.ListWindow(), &r);
        int rows = std::min(list.ListCount(), 8);
        int height = (r.bottom - 2) / rows;
        POINT p = test::ClientToScreenPoint(list.ListWindow(), 10, 1 + row * height + height / 2);
        test::Click(p.x, p.y);
    }

    void ClickCell(int cell) {
        RECT r = cal->lblDay[cell]->PixelRect();
        POINT p =
            test::ClientToScreenPoint(cal->hWnd(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        test::Click(p.x, p.y);
    }

    // Whether the cell's text is drawn in this colour: its strongest ink
    // (the pixel farthest from the cell's background) is within anti-aliasing
    // distance of the colour.
    bool CellShows(int cell, COLORREF color) {
        PumpMessages();
        RECT r = cal->lblDay[cell]->PixelRect();
        COLORREF background = test::ClientPixel(cal->hWnd(), r.left + 3, r.top + 2);
        auto distance = [](COLORREF a, COLORREF b) {
            return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                   std::abs(GetBValue(a) - GetBValue(b));
        };
        COLORREF ink = background;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                COLORREF pixel = test::ClientPixel(cal->hWnd(), x, y);
                if (distance(pixel, background) > distance(ink, background)) ink = pixel;
            }
        return distance(ink, color) <= 48;
    }

    COLORREF Pixel(int x, int y) {
        PumpMessages();
        return test::ClientPixel(cal->hWnd(), x, y);
    }

    // Whether a marker sits on a cell (Left = cell Left, Top = cell Top - 40).
    bool MarkerOn(const Shape& marker, int cell) const {
        return marker.Visible() && marker.Left() == cal->lblDay[cell]->Left() &&
               marker.Top() == cal->lblDay[cell]->Top() - 40;
    }

    std::optional<TempAppFolder> folder;
    std::unique_ptr<Form> form;
    ucCalendar* cal = nullptr;
    ucCalendar* reference = nullptr;
    std::vector<std::pair<int16_t, int16_t>> created;
    std::vector<DateTexts> selected;
    std::vector<DateTexts> todays;
};

// Grids as the shipped calendar database colours them, today being 15 June 2009.
struct GridCase {
    int16_t month, year;
    const char* grid;
};
const GridCase kGrids[] = {
    // Starts on a Sunday, 28 days: two rows of March in silver.
    {2, 2009,
     "1r 2 3 4 5 6 7 / 8r 9 10 11 12 13 14 / 15r 16 17 18 19 20 21 / 22r 23 24 25 26 27 28 / "
     "1s 2s 3s 4s 5s 6s 7s / 8s 9s 10s 11s 12s 13s 14s"},
    // Starts on a Sunday: no day of 2005. 1, 10, 29 and 31 are holidays; the
    // silver 1 and 10 of February are not.
    {1, 2006,
     "1r 2 3 4 5 6 7 / 8r 9 10r 11 12 13 14 / 15r 16 17 18 19 20 21 / 22r 23 24 25 26 27 28 / "
     "29r 30 31r 1s 2s 3s 4s / 5s 6s 7s 8s 9s 10s 11s"},
    // Starts on a Saturday in a leap year: 24..29 February lead; holidays 7, 20, 21.
    {3, 2008,
     "24s 25s 26s 27s 28s 29s 1 / 2r 3 4 5 6 7r 8 / 9r 10 11 12 13 14 15 / "
     "16r 17 18 19 20r 21r 22 / 23r 24 25 26 27 28 29 / 30r 31 1s 2s 3s 4s 5s"},
    // Starts on a Wednesday: 29..31 March lead; holiday 10.
    {4, 2009,
     "29s 30s 31s 1 2 3 4 / 5r 6 7 8 9 10r 11 / 12r 13 14 15 16 17 18 / 19r 20 21 22 23 24 25 / "
     "26r 27 28 29 30 1s 2s / 3s 4s 5s 6s 7s 8s 9s"},
    // The last month offered: 1..7 January 2012 trail in cells 36..42.
    {12, 2011,
     "27s 28s 29s 30s 1 2 3 / 4r 5 6 7 8 9 10 / 11r 12 13 14 15 16 17 / 18r 19 20 21 22 23 24 / "
     "25r 26 27 28 29 30 31 / 1s 2s 3s 4s 5s 6s 7s"},
    // Starts on a Friday: the leading cells count back from 31 December.
    {1, 2010,
     "27s 28s 29s 30s 31s 1r 2 / 3r 4 5 6 7 8 9 / 10r 11 12 13 14 15 16 / 17r 18 19 20 21 22 23 / "
     "24r 25 26 27 28 29 30 / 31r 1s 2s 3s 4s 5s 6s"},
};

TEST_F(CalendarTest, GridFollowsTheGregorianWeekdayWhateverTheShortDatePattern) {
    // The user's pattern once decided the weekday of the 1st; an empty or
    // unusual one must not change the grid.
    for (const char* pattern : {"%d/%m/%Y", "%m/%d/%y", "%Y-%m-%d", "%a %d %b %Y", ""}) {
        SetRegionalShortDateFormat(pattern);
        for (const GridCase& c : kGrids) {
            Show(c.month, c.year);
            EXPECT_EQ(Grid(), c.grid) << c.month << "/" << c.year << " pattern '" << pattern << "'";
        }
    }
    EXPECT_FALSE(cal->shapeToday->Visible());
    EXPECT_TRUE(test::MessageBoxes().empty());
}

TEST_F(CalendarTest, CellColoursReachTheScreen) {
    Show(1, 2006);
    EXPECT_TRUE(CellShows(10, ucCalendar::kRed));  // holiday
    EXPECT_FALSE(CellShows(10, ucCalendar::kSilver));
    EXPECT_TRUE(CellShows(11, ucCalendar::kBlack));
    EXPECT_FALSE(CellShows(11, ucCalendar::kRed));
    EXPECT_TRUE(CellShows(41, ucCalendar::kSilver));  // 10 February
    EXPECT_FALSE(CellShows(41, ucCalendar::kRed));
}

TEST_F(CalendarTest, SurfaceHasItsColoursAndPlaces) {
    EXPECT_EQ(cal->Width(), ucCalendar::kWidth);
    EXPECT_EQ(cal->Height(), ucCalendar::kHeight);
    EXPECT_EQ(Pixel(2, 2), ucCalendar::kDefaultTitleBackColor);  // title strip
    EXPECT_EQ(Pixel(2, 40), kBackground);
    EXPECT_EQ(Pixel(20, 56), 0x00C00000u);  // Line1 at 840 twips
    EXPECT_EQ(Pixel(20, 57), kBackground);
    EXPECT_EQ(cal->lblTit[1]->Caption(), "Sun");
    EXPECT_EQ(cal->lblTit[7]->Caption(), "Sat");
    EXPECT_EQ(cal->lblDay[42]->Left(), 150 + 420 * 6);
    EXPECT_EQ(cal->lblDay[42]->Top(), 900 + 270 * 5);
    EXPECT_EQ(cal->lblDay[1]->Width(), 400);
    EXPECT_EQ(cal->lblDay[2]->Width(), 405);

    // The container cannot change the size.
    cal->Move(300, 150, 6000, 1000);
    EXPECT_EQ(cal->Left(), 300);
    EXPECT_EQ(cal->Width(), ucCalendar::kWidth);
    EXPECT_EQ(cal->Height(), ucCalendar::kHeight);
}

TEST_F(CalendarTest, TodayOnASundayTheFirstIsYellowOnTheNavyMarker) {
    form.reset();
    created.clear();
    test::SetToday(CivilDate{2009, 2, 1});
    form = std::make_unique<Form>("frmMain");
    form->Move(0, 0, 4500, 3600);
    form->Show();
    cal = &Create("ucCalendar1");  // starts on today's month
    EXPECT_EQ(Grid().substr(0, 12), "1y 2 3 4 5 6");
    EXPECT_TRUE(MarkerOn(*cal->shapeToday, 1));
    EXPECT_TRUE(MarkerOn(*cal->shapeSelected, 1));
    EXPECT_TRUE(CellShows(1, ucCalendar::kYellow));
    EXPECT_FALSE(CellShows(1, ucCalendar::kRed));
    RECT marker = cal->shapeToday->PixelRect();
    EXPECT_EQ(Pixel(marker.left, marker.top), kGrey);  // selection outline over the today marker
    EXPECT_EQ(Pixel(marker.left + 2, marker.top + 2), kNavy);

    // Another month: no marker, no yellow.
    Show(3, 2009);
    EXPECT_FALSE(cal->shapeToday->Visible());
    EXPECT_FALSE(cal->shapeSelected->Visible());
    EXPECT_EQ(Grid().find('y'), std::string::npos);
    EXPECT_EQ(Pixel(marker.left + 2, marker.top + 2), kBackground);
}

TEST_F(CalendarTest, SpecialDatesMarkOnlyEndsOfSpansEveryYearRowsAndShownMonthCells) {
    ExecRaw(folder->CalendarDb(),
            "INSERT INTO SpecialDate VALUES (5, 2009, 26, 28, 'span');"
            "INSERT INTO SpecialDate VALUES (3, 0, 13, 0, 'every March');"
            "INSERT INTO SpecialDate VALUES (4, 2009, 30, 0, 'same number as a silver cell');"
            "INSERT INTO SpecialDate VALUES (4, 2009, 1, 0, 'same number as a trailing cell');"
            "INSERT INTO SpecialDate VALUES (4, 2009, 10, 0, 'twice');"
            "INSERT INTO SpecialDate VALUES (4, 2010, 14, 0, 'another year');");

    // May 2009 starts on a Friday: the 26th..28th are cells 31..33.
    Show(5, 2009);
    EXPECT_EQ(cal->lblDay[31]->ForeColor(), ucCalendar::kRed);
    EXPECT_EQ(cal->lblDay[32]->ForeColor(), ucCalendar::kBlack);
    EXPECT_EQ(cal->lblDay[33]->ForeColor(), ucCalendar::kRed);

    for (int16_t year = 2006; year <= 2011; ++year) {
        Show(3, year);
        for (int i = 1; i <= 42; ++i) {
            if (cal->lblDay[i]->Caption() == "13" &&
                cal->lblDay[i]->ForeColor() != ucCalendar::kSilver) {
                EXPECT_EQ(cal->lblDay[i]->ForeColor(), ucCalendar::kRed) << year;
            }
        }
    }

    Show(4, 2009);
    EXPECT_EQ(Grid(),
              "29s 30s 31s 1r 2 3 4 / 5r 6 7 8 9 10r 11 / 12r 13 14 15 16 17 18 / "
              "19r 20 21 22 23 24 25 / 26r 27 28 29 30r 1s 2s / 3s 4s 5s 6s 7s 8s 9s");
}

// A row whose days are not numbers marks neither of them, as the description
// panel lists it not; the month's other rows keep their marks.
TEST_F(CalendarTest, RowsThatAreNotNumbersMarkNothingAndHideNoOtherRow) {
    const char* cases[][2] = {
        {"start is NULL", "(12, 2009, NULL, 10, 'Bad')"},
        {"start is text", "(12, 2009, 'ten', 10, 'Bad')"},
        {"finish is NULL", "(12, 2009, 10, NULL, 'Bad')"},
        {"finish is text", "(12, 2009, 10, 'x', 'Bad')"},
        {"finish is beyond 16 bits", "(12, 2009, 10, 70000, 'Bad')"},
        {"month is NULL", "(NULL, 2009, 10, 0, 'Bad')"},
    };
    for (const auto& [what, bad] : cases) {
        // CREATE TABLE AS keeps the columns' types but not NOT NULL.
        ExecRaw(folder->CalendarDb(),
                "CREATE TABLE Loose AS SELECT * FROM SpecialDate WHERE 0;"
                "DROP TABLE SpecialDate; ALTER TABLE Loose RENAME TO SpecialDate;"
                "INSERT INTO SpecialDate VALUES (12, 0, 22, 24, 'Span'), (12, 2009, 18, 0, "
                "'Single'), " +
                    std::string(bad));
        Show(12, 2009);
        EXPECT_EQ(Grid(),
                  "29s 30s 1 2 3 4 5 / 6r 7 8 9 10 11 12 / 13r 14 15 16 17 18r 19 / "
                  "20r 21 22r 23 24r 25 26 / 27r 28 29 30 31 1s 2s / 3s 4s 5s 6s 7s 8s 9s")
            << what;
    }
}

TEST_F(CalendarTest, TodayStaysYellowOnAHoliday) {
    test::SetToday(CivilDate{2006, 1, 10});
    Show(1, 2006);
    EXPECT_EQ(cal->lblDay[10]->Caption(), "10");
    EXPECT_EQ(cal->lblDay[10]->ForeColor(), ucCalendar::kYellow);
    EXPECT_TRUE(MarkerOn(*cal->shapeToday, 10));
}

TEST_F(CalendarTest, WithoutAUsableDatabaseTodayIsStillMarkedAndTheEventRaised) {
    std::vector<SpoiledFile> cases = UnreadableFiles("SpecialDate");
    cases.push_back({"a column missing", DropDateFinish});
    test::SetToday(CivilDate{2006, 1, 10});
    for (auto& c : cases) {
        folder.reset();
        folder.emplace();
        c.spoil(folder->CalendarDb());
        Show(2, 2006);
        cal->CreateCalendar(1, 2006);
        EXPECT_EQ(Grid(),
                  "1r 2 3 4 5 6 7 / 8r 9 10y 11 12 13 14 / 15r 16 17 18 19 20 21 / "
                  "22r 23 24 25 26 27 28 / 29r 30 31 1s 2s 3s 4s / 5s 6s 7s 8s 9s 10s 11s")
            << c.what;
        EXPECT_TRUE(MarkerOn(*cal->shapeToday, 10)) << c.what;
        EXPECT_EQ(created, (std::vector<std::pair<int16_t, int16_t>>{{1, 2006}})) << c.what;
    }
    EXPECT_TRUE(test::MessageBoxes().empty());
}

TEST_F(CalendarTest, MonthOutsideTheYearIsRefusedAndChangesNothing) {
    Show(4, 2009);
    std::string before = Grid();
    for (int16_t month : {0, 13}) {
        cal->CreateCalendar(month, 2009);
        EXPECT_EQ(Grid(), before);
    }
    EXPECT_TRUE(created.empty());
    auto boxes = test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (auto& box : boxes) {
        EXPECT_EQ(box.text, "Month must be between 1 and 12!");
        EXPECT_EQ(box.caption, "Error: CreateCalendar");
        EXPECT_EQ(box.type, MB_OK);
    }
}

TEST_F(CalendarTest, ListsHoldTheMonthsAndTheSupportedYears) {
    ASSERT_EQ(cal->cmbBulan->ListCount(), 12);
    EXPECT_EQ(cal->cmbBulan->List(0), "January");
    EXPECT_EQ(cal->cmbBulan->List(11), "December");
    ASSERT_EQ(cal->cmbTahun->ListCount(), 6);
    EXPECT_EQ(cal->cmbTahun->List(0), "2006");
    EXPECT_EQ(cal->cmbTahun->List(5), "2011");
    EXPECT_EQ(cal->cmbBulan->Text(), "June");
    EXPECT_EQ(cal->cmbTahun->Text(), "2009");

    struct {
        int16_t min, max;
        const char* message;
    } refused[] = {{2011, 2006, "MinYear must be < MaxYear!"},
                   {1899, 2000, "Invalid Year!"},
                   {2000, 2101, "Invalid Year!"},
                   {2200, 1800, "MinYear must be < MaxYear!"}};
    for (auto& c : refused) cal->FillYearList(*cal->cmbTahun, c.min, c.max);
    auto boxes = test::MessageBoxes();
    ASSERT_EQ(boxes.size(), std::size(refused));
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].text, refused[i].message);
        EXPECT_EQ(boxes[i].caption, "Error");
    }
    EXPECT_EQ(cal->cmbTahun->ListCount(), 6);
    EXPECT_EQ(cal->cmbTahun->Text(), "2009");

    cal->FillYearList(*cal->cmbTahun, 1900, 1900);
    ASSERT_EQ(cal->cmbTahun->ListCount(), 1);
    EXPECT_EQ(cal->cmbTahun->List(0), "1900");
}

TEST_F(CalendarTest, ClickOnACellSelectsItsDateAndKeepsTheMonth) {
    struct {
        int16_t month, year;
        int cell;
        DateTexts date;
    } cases[] = {
        {4, 2009, 2, {"30", "March", "2009"}},      // leading cell
        {12, 2011, 36, {"01", "January", "2012"}},  // beyond the year list
        {1, 2010, 1, {"27", "December", "2009"}},   // previous year
        {12, 2010, 39, {"05", "January", "2011"}},  // next year
        {2, 2009, 5, {"05", "February", "2009"}},   // two-digit day text
        {2, 2009, 28, {"28", "February", "2009"}},
    };
    for (auto& c : cases) {
        Show(c.month, c.year);
        std::string grid = Grid();
        selected.clear();
        ClickCell(c.cell);
        EXPECT_EQ(selected, std::vector<DateTexts>{c.date}) << c.cell;
        EXPECT_TRUE(MarkerOn(*cal->shapeSelected, c.cell)) << c.cell;
        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(cal->cmbBulan->Text(), modCalendar::MonthName(c.month));
        EXPECT_TRUE(created.empty());
    }
    RECT outline = cal->lblDay[28]->PixelRect();
    EXPECT_EQ(Pixel(outline.left, outline.top - 3), kGrey);  // 40 twips above the cell
}

TEST_F(CalendarTest, SelectionMarkerFollowsTheSelectedDateIntoNeighbourMonths) {
    // 30 March 2009 picked from April's first row, then March shown.
    Show(4, 2009);
    ClickCell(2);
    Show(3, 2009);
    EXPECT_TRUE(MarkerOn(*cal->shapeSelected, 30));

    // 30 January 2011: February's first row shows it; March does not.
    Show(1, 2011);
    ClickCell(36);
    ASSERT_EQ(selected.back(), (DateTexts{"30", "January", "2011"}));
    Show(2, 2011);
    EXPECT_TRUE(MarkerOn(*cal->shapeSelected, 1));
    Show(3, 2011);
    EXPECT_FALSE(cal->shapeSelected->Visible());

    // 6 January 2011 picked from December 2010's last row, then December shown.
    Show(12, 2010);
    ClickCell(40);
    ASSERT_EQ(selected.back(), (DateTexts{"06", "January", "2011"}));
    Show(11, 2010);
    EXPECT_FALSE(cal->shapeSelected->Visible());
    Show(12, 2010);
    EXPECT_TRUE(MarkerOn(*cal->shapeSelected, 40));
}

TEST_F(CalendarTest, TodayWorksThroughTheLastDayOfTheSupportedYears) {
    struct {
        CivilDate today;
        bool supported;
    } cases[] = {{{2011, 12, 31}, true},
                 {{2006, 1, 1}, true},
                 {{2012, 1, 1}, false},
                 {{2005, 12, 31}, false},
                 {{2005, 6, 15}, false}};
    for (auto& c : cases) {
        test::SetToday(c.today);
        Show(4, 2009);
        std::string grid = Grid();
        todays.clear();
        size_t boxesBefore = test::MessageBoxes().size(), endsBefore = test::ProgramEnds().size();
        POINT p = test::ClientToScreenPoint(cal->hWnd(), 20, 14);  // lblToday
        test::Click(p.x, p.y);
        std::string where = std::to_string(c.today.year);
        auto boxes = test::MessageBoxes();
        boxes.erase(boxes.begin(), boxes.begin() + static_cast<long>(boxesBefore));
        size_t ends = test::ProgramEnds().size() - endsBefore;
        if (c.supported) {
            DateTexts expected{(c.today.day < 10 ? "0" : "") + std::to_string(c.today.day),
                               modCalendar::MonthName(static_cast<int16_t>(c.today.month)), where};
            EXPECT_EQ(todays, std::vector<DateTexts>{expected}) << where;
            ASSERT_FALSE(created.empty()) << where;
            EXPECT_EQ(created.back(),
                      (std::pair<int16_t, int16_t>{static_cast<int16_t>(c.today.month),
                                                   static_cast<int16_t>(c.today.year)}));
            EXPECT_EQ(cal->cmbTahun->Text(), where);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(ends, 0u);
        } else {
            ASSERT_EQ(boxes.size(), 1u) << where;
            EXPECT_EQ(boxes[0].text,
                      "Current date in this machine has reached the limit of minimum/maximum date "
                      "allowed.\r\n\r\nThe application will now close.");
            EXPECT_EQ(boxes[0].caption, "Minimum/Maximum Date Reached");
            EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONSTOP);
            EXPECT_EQ(ends, 1u);
            // Nothing after the message: no event, the grid as it was.
            EXPECT_TRUE(todays.empty());
            EXPECT_TRUE(created.empty());
            EXPECT_EQ(Grid(), grid);
        }
    }
}

TEST_F(CalendarTest, StartingOutsideTheSupportedYearsEndsTheProgram) {
    test::SetToday(CivilDate{2012, 1, 1});
    auto& late = Create("ucCalendar2");
    EXPECT_TRUE(todays.empty());
    ASSERT_EQ(test::MessageBoxes().size(), 1u);
    EXPECT_EQ(test::MessageBoxes()[0].caption, "Minimum/Maximum Date Reached");
    EXPECT_EQ(test::ProgramEnds().size(), 1u);
    EXPECT_EQ(late.cmbTahun->ListCount(), 6);
}

TEST_F(CalendarTest, KeysOnListsNeverDroppedDownRebuildOnceForWhatTheListShows) {
    struct {
        ComboBox* list;
        int key;
        const char* what;
    } cases[] = {
        {cal->cmbBulan, VK_DOWN, "month Down"},
        {cal->cmbBulan, VK_DOWN, "month Down again"},
        {cal->cmbBulan, VK_UP, "month Up"},
        {cal->cmbBulan, VK_END, "month End"},
        {cal->cmbBulan, VK_HOME, "month Home"},
        {cal->cmbBulan, VK_HOME, "month Home unchanged"},
        {cal->cmbTahun, VK_UP, "year Up"},
        {cal->cmbTahun, VK_NEXT, "year PageDown"},
        {cal->cmbTahun, VK_DOWN, "year Down at the end"},
    };
    for (auto& c : cases) {
        c.list->SetFocus();
        size_t before = created.size();
        test::Key(c.key);
        ExpectGridFollowsLists(before, c.what);
    }
    EXPECT_EQ(cal->cmbBulan->Text(), "January");
    EXPECT_EQ(cal->cmbTahun->Text(), "2011");
    EXPECT_FALSE(cal->MonthListOpened());
    EXPECT_FALSE(cal->YearListOpened());
}

TEST_F(CalendarTest, TypedFirstLettersRebuildOnceWhenTheyChoose) {
    // A letter key goes down, then its text arrives, as from a keyboard.
    auto type = [](ComboBox& list, int vk, const char* text) {
        list.SetFocus();
        test::QueueKey(vk, true);
        test::TypeText(text);
        test::KeyUp(vk);
    };
    struct {
        ComboBox* list;
        int vk;
        const char* text;
        const char* shows;
        size_t builds;
    } cases[] = {
        {cal->cmbBulan, 'S', "s", "September", 1},
        {cal->cmbBulan, 'Q', "q", "September", 0},  // no month: nothing changes
        {cal->cmbBulan, 'J', "j", "January", 1},
        {cal->cmbTahun, '2', "2", "2010", 1},
    };
    for (auto& c : cases) {
        size_t before = created.size();
        type(*c.list, c.vk, c.text);
        EXPECT_EQ(c.list->Text(), c.shows) << c.text;
        ExpectGridFollowsLists(before, c.text, c.builds);
    }
}

TEST_F(CalendarTest, KeysAfterADropDownRebuildOnceEach) {
    for (ComboBox* list : {cal->cmbBulan, cal->cmbTahun}) {
        list->SetFocus();
        const std::string start = list->Text();
        int keys[] = {VK_F4, VK_DOWN, VK_DOWN,   VK_ESCAPE,  // open, move, give up
                      VK_F4, VK_UP,   VK_RETURN,             // open, move, keep
                      VK_UP, VK_DOWN};                       // closed, after a drop-down
        for (int key : keys) {
            size_t before = created.size();
            test::Key(key);
            ExpectGridFollowsLists(before, list->Name() + " key " + std::to_string(key));
        }
        EXPECT_NE(list->Text(), start);
        EXPECT_FALSE(list->DroppedDown());
    }
    EXPECT_TRUE(cal->MonthListOpened());
    EXPECT_TRUE(cal->YearListOpened());
}

TEST_F(CalendarTest, ClicksOnTheListsRebuildOnceForTheChosenItem) {
    for (ComboBox* list : {cal->cmbBulan, cal->cmbTahun}) {
        for (int round = 0; round < 2; ++round) {  // the second after an earlier drop-down
            std::string shown = list->Text();
            size_t before = created.size();
            ClickBox(*list);
            ASSERT_TRUE(list->DroppedDown());
            EXPECT_EQ(created.size(), before);  // opening alone changes nothing
            ClickRow(*list, round);
            EXPECT_FALSE(list->DroppedDown());
            EXPECT_NE(list->Text(), shown);
            ExpectGridFollowsLists(before, list->Name() + " round " + std::to_string(round));
        }
    }
}

TEST_F(CalendarTest, TodayAfterTheListsWereDroppedDownEndsOnTodaysMonth) {
    for (ComboBox* list : {cal->cmbBulan, cal->cmbTahun}) {
        ClickBox(*list);
        ClickRow(*list, 0);
    }
    ASSERT_NE(cal->cmbBulan->Text(), "June");
    created.clear();
    cal->SetToday();
    ASSERT_FALSE(created.empty());
    EXPECT_EQ(created.back(), (std::pair<int16_t, int16_t>{6, 2009}));
    EXPECT_EQ(todays, (std::vector<DateTexts>{{"15", "June", "2009"}}));
    EXPECT_TRUE(MarkerOn(*cal->shapeToday, 16));
    EXPECT_TRUE(MarkerOn(*cal->shapeSelected, 16));
}

TEST_F(CalendarTest, BothListsWearAFlatLook) {
    const auto& flat = cal->FlatControlList();
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_EQ(flat[0]->WindowHandle(), cal->cmbBulan->hWnd());
    EXPECT_EQ(flat[1]->WindowHandle(), cal->cmbTahun->hWnd());
    EXPECT_TRUE(flat[0]->IsHooked() && flat[1]->IsHooked());
}

TEST_F(CalendarTest, TitleColourIsAPersistedProperty) {
    EXPECT_EQ(cal->CalendarTitleBackColor(), ucCalendar::kDefaultTitleBackColor);

    // Setting it repaints the strip and reaches the container's store.
    cal->CalendarTitleBackColor(0x00336699);
    EXPECT_EQ(Pixel(2, 2), 0x00336699u);
    const PropertyBag* bag = form->StoredProperties("ucCalendar1");
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->ReadProperty<long long>("CalendarTitleBackColor", 0), 0x00336699);
    cal->CalendarTitleBackColor(ucCalendar::kDefaultTitleBackColor);
    EXPECT_FALSE(form->StoredProperties("ucCalendar1")->Contains("CalendarTitleBackColor"));

    // The container restores the stored colour when it creates the control.
    PropertyBag stored;
    stored.WriteProperty<long long>("CalendarTitleBackColor", kNavy,
                                    ucCalendar::kDefaultTitleBackColor);
    form->StoreProperties("ucCalendar2", stored);
    auto& restored = Create("ucCalendar2");
    EXPECT_EQ(restored.CalendarTitleBackColor(), kNavy);
    PumpMessages();
    EXPECT_EQ(test::ClientPixel(restored.hWnd(), 2, 2), kNavy);
}

}  // namespace

namespace {

TEST(CalendarPreview, ShowsTheCalendarFillingAPlainFormThatEndsTheLoopWhenClosed) {
    plat::test::ResetPlatform();
    TempAppFolder folder;
    plat::test::SetToday(plat::CivilDate{2009, 12, 3});
    auto form = CalendarPreview::CreateCalendarPreview();
    ASSERT_EQ(form->Controls().size(), 1u);
    auto* cal = dynamic_cast<ucCalendar*>(form->Controls()[0].get());
    ASSERT_NE(cal, nullptr);
    EXPECT_TRUE(plat::IsWindowVisible(form->hWnd()));
    plat::RECT client;
    plat::GetClientRect(form->hWnd(), &client);
    EXPECT_EQ(client.right, plat::TwipsToPixels(ucCalendar::kWidth));
    EXPECT_EQ(client.bottom, plat::TwipsToPixels(ucCalendar::kHeight));
    EXPECT_EQ(cal->CalendarTitleBackColor(), 0x00800000u);
    EXPECT_EQ(cal->cmbBulan->Text(), "December");
    EXPECT_TRUE(plat::PumpMessages());
    EXPECT_EQ(plat::test::ClientPixel(form->hWnd(), 2, 2), 0x00800000u);

    plat::SendMessage(form->hWnd(), plat::WM_CLOSE, 0, 0);
    EXPECT_FALSE(plat::PumpMessages());
    form.reset();
    plat::test::ResetPlatform();
}

}  // namespace
