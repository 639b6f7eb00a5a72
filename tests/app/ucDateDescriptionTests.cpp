// The description panel on a headless form and its CalendarCreated handler,
// read from a temporary calendar file: lines for single days and spans, rows
// of every year, an empty month, rows that are passed over and files that
// cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "app/ucDateDescription.h"
#include "platform/controls/Label.h"
#include "platform/forms/Form.h"
#include "platform/host/testdriver/TestDriver.h"
#include "tests/store/StoreFixture.h"

namespace {

using namespace plat;

class DateDescriptionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetPlatform();
        folder.emplace();
        form = std::make_unique<Form>("frmMain");
        form->Move(0, 0, 4500, 3600);
        form->Show();
        panel = &form->Add<ucDateDescription>("ucDateDescription1");
        PumpMessages();
    }
    void TearDown() override {
        form.reset();
        folder.reset();
        test::ResetPlatform();
    }

    // Replaces the shipped special dates with the test's own rows. The copy
    // made by CREATE TABLE AS keeps the columns' types but not NOT NULL, so
    // that a row may hold the NULLs a damaged file can.
    void UseRows(const std::string& values) {
        ExecRaw(folder->CalendarDb(),
                "CREATE TABLE Loose AS SELECT * FROM SpecialDate WHERE 0;"
                "DROP TABLE SpecialDate; ALTER TABLE Loose RENAME TO SpecialDate;"
                "INSERT INTO SpecialDate VALUES " +
                    values);
    }

    std::optional<TempAppFolder> folder;
    std::unique_ptr<Form> form;
    ucDateDescription* panel = nullptr;
};

TEST_F(DateDescriptionTest, LinesForDaysSpansAndEveryYear) {
    UseRows(
        "(3, 2009, 20, 0, 'Later'),"
        "(3, 2009, 1, 2, 'Span'),"
        "(3, 2009, 9, -1, 'Negative finish'),"
        "(3, 0, 9, 0, 'Every year'),"
        "(3, 2008, 5, 0, 'Last year'),"
        "(3, 2010, 6, 0, 'Next year'),"
        "(4, 2009, 7, 0, 'Next month'),"
        "(3, 2009, 31, 31, 'One-day span')");
    // DateStart orders the lines; 9 twice keeps the order of insertion,
    // which is what the engine delivers for equal keys here.
    struct {
        int16_t month, year;
        const char* text;
    } cases[] = {
        {3, 2009,
         "1 - 2 March : Span\r\n9 March : Negative finish\r\n9 March : Every year\r\n"
         "20 March : Later\r\n31 - 31 March : One-day span\r\n"},
        {3, 2008, "5 March : Last year\r\n9 March : Every year\r\n"},
        {3, 2011, "9 March : Every year\r\n"},
        {4, 2009, "7 April : Next month\r\n"},
        {5, 2009, ""},
    };
    for (const auto& c : cases) {
        ShowSpecialDates(*panel, c.month, c.year);
        EXPECT_EQ(panel->Label1->Caption(), c.text) << c.month << "/" << c.year;
    }
}

TEST_F(DateDescriptionTest, ShippedDecember2009) {
    EXPECT_EQ(DescribeSpecialDates(12, 2009),
              "18 December : Tahun Baru Hijriyah 1431 H\r\n25 December : Hari Raya Natal\r\n");
}

TEST_F(DateDescriptionTest, LabelGrowsWithItsLinesAndEmptiesForAnEmptyMonth) {
    EXPECT_EQ(panel->Label1->Caption(), ucDateDescription::kDesignText);
    const int oneLine = panel->Label1->Height();
    EXPECT_GT(oneLine, 0);

    UseRows("(3, 2009, 1, 0, 'A'), (3, 2009, 2, 0, 'A much longer description than the first')");
    ShowSpecialDates(*panel, 3, 2009);
    EXPECT_GE(panel->Label1->Height(), 2 * oneLine - 15);
    const int longest = panel->Label1->Width();
    ShowSpecialDates(*panel, 3, 2009);
    EXPECT_EQ(panel->Label1->Width(), longest);

    ShowSpecialDates(*panel, 6, 2009);
    EXPECT_EQ(panel->Label1->Caption(), "");
    EXPECT_EQ(panel->Label1->Width(), 0);
}

// A row whose month or days are not numbers is passed over; the month's other
// rows are listed in their order.
TEST_F(DateDescriptionTest, RowsThatAreNotNumbersArePassedOver) {
    const char* cases[][2] = {
        {"start is NULL", "(12, 2009, NULL, 10, 'Bad')"},
        {"start is text", "(12, 2009, 'ten', 10, 'Bad')"},
        {"finish is NULL", "(12, 2009, 10, NULL, 'Bad')"},
        {"finish is text", "(12, 2009, 10, 'x', 'Bad')"},
        {"finish is empty", "(12, 2009, 10, '', 'Bad')"},
        {"finish is beyond 16 bits", "(12, 2009, 10, 70000, 'Bad')"},
        {"month is NULL", "(NULL, 2009, 10, 0, 'Bad')"},
        {"month is text", "('Desember', 2009, 10, 0, 'Bad')"},
    };
    for (const auto& [what, bad] : cases) {
        SCOPED_TRACE(what);
        UseRows("(12, 0, 22, 24, 'Span'), (12, 2009, 18, 0, 'Single'), " + std::string(bad));
        ShowSpecialDates(*panel, 12, 2009);
        EXPECT_EQ(panel->Label1->Caption(), "18 December : Single\r\n22 - 24 December : Span\r\n");
    }
    // A month of bad rows only has nothing to show, not the design text.
    panel->SetDateDescription(ucDateDescription::kDesignText);
    UseRows("(12, 2009, NULL, 0, 'Bad'), (12, 2009, 10, 'x', 'Bad')");
    ShowSpecialDates(*panel, 12, 2009);
    EXPECT_EQ(panel->Label1->Caption(), "");
}

// A calendar file that cannot be read shows no dates: neither the design text
// nor the dates of the month shown before.
TEST_F(DateDescriptionTest, AnUnreadableFileEmptiesThePanel) {
    std::vector<SpoiledFile> cases = UnreadableFiles("SpecialDate");
    cases.push_back({"a column missing", DropDateFinish});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.reset();
        folder.emplace();
        ShowSpecialDates(*panel, 12, 2009);
        ASSERT_NE(panel->Label1->Caption(), "");
        c.spoil(folder->CalendarDb());
        ShowSpecialDates(*panel, 12, 2009);
        EXPECT_EQ(panel->Label1->Caption(), "");
        EXPECT_EQ(DescribeSpecialDates(12, 2009), std::nullopt);
    }
    // At start-up the design text gives way in the same way.
    panel->SetDateDescription(ucDateDescription::kDesignText);
    ShowSpecialDates(*panel, 12, 2009);
    EXPECT_EQ(panel->Label1->Caption(), "");
}

TEST_F(DateDescriptionTest, WidthIsFixedHeightIsTheContainers) {
    EXPECT_EQ(panel->Width(), ucDateDescription::kWidth);
    EXPECT_EQ(panel->Height(), ucDateDescription::kInitialHeight);
    panel->Move(0, 2655, 5000, 900);
    EXPECT_EQ(panel->Width(), ucDateDescription::kWidth);
    EXPECT_EQ(panel->Height(), 900);
}

TEST_F(DateDescriptionTest, PaintsRedTextOnLightBlue) {
    panel->Move(0, 0, 3250, 900);
    UseRows("(3, 2009, 1, 0, 'WWWWWWWW')");
    ShowSpecialDates(*panel, 3, 2009);
    PumpMessages();
    EXPECT_EQ(test::ClientPixel(panel->hWnd(), 2, 40), ucDateDescription::kBackColor);
    // Inside the label the strongest ink is the red of the text.
    RECT r = panel->Label1->PixelRect();
    int reddest = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            COLORREF c = test::ClientPixel(panel->hWnd(), x, y);
            if (GetGValue(c) < 60 && GetBValue(c) < 60)
                reddest = std::max(reddest, int(GetRValue(c)));
        }
    EXPECT_GT(reddest, 200);
}

}  // namespace
