#include "app/ucDateDescription.h"

#include <memory>
#include <utility>

#include "calendar/modCalendar.h"
#include "platform/controls/Label.h"
#include "platform/shell/ErrObject.h"
#include "store/DbConnection.h"
#include "store/modDbPath.h"
#include "store/modSql.h"

using namespace plat;

ucDateDescription::ucDateDescription(Container* parent, std::string name)
    : UserControl(parent, "ucDateDescription", std::move(name)) {
    SetBackColor(kBackColor);
    Move(Left(), Top(), kWidth, kInitialHeight);

    Label1 = &Add<Label>("Label1");
    Label1->SetFont(std::make_shared<StdFont>("Tahoma", 6.75));
    Label1->SetForeColor(kTextColor);
    Label1->SetBackStyle(vbTransparent);
    Label1->Move(255, 30, 1890, 165);
    Label1->SetCaption(kDesignText);
    Label1->SetAutoSize(true);
}

void ucDateDescription::SetDateDescription(const std::string& text) {
    Label1->SetCaption(text);
}

void ucDateDescription::GeometryChanged(const RECT& oldPixelRect) {
    UserControl::GeometryChanged(oldPixelRect);
    if (Width() != kWidth) Move(Left(), Top(), kWidth, Height());
}

namespace {

// One row's line; nothing when its month or either day is not a number, so
// that one bad row costs only itself.
std::optional<std::string> LineOf(const DbValue& month, const DbValue& start, const DbValue& finish,
                                  const std::string& description) {
    try {
        int16_t first = start.Int16();
        int16_t last = finish.Int16();
        std::string line = std::to_string(first);
        if (last > 0) line += " - " + std::to_string(last);
        return line + " " + modCalendar::MonthName(month.Int16()) + " : " + description + "\r\n";
    } catch (const ErrObject&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> DescribeSpecialDates(int16_t month, int16_t year) {
    try {
        // 1. The month's rows, this year's and every year's, by first day.
        DbConnection connection;
        connection.OpenFile(modDbPath::GetCalendarDbPath());
        connection.PrepareConnection("");
        DbResultSet rows = connection.Query(modSql::SelectSpecialDates(month, year));

        // 2. One line per row, in the order delivered; a DateFinish above 0
        //    makes the line a span of days. A missing column fails the whole
        //    read, a value that is not a number only its row.
        std::string text;
        if (rows.RowCount(true) > 0) {
            while (!rows.NextRow(1)) {
                DbValue finish = rows.Field("DateFinish", true);
                DbValue start = rows.Field("DateStart", true);
                DbValue rowMonth = rows.Field("Month", true);
                std::string description = rows.Field("Description", true).Text();
                if (auto line = LineOf(rowMonth, start, finish, description)) text += *line;
            }
        }
        rows.Close();
        connection.Close();
        return text;
    } catch (const ErrObject&) {
        // A missing or damaged calendar file only costs the description.
        return std::nullopt;
    }
}

void ShowSpecialDates(ucDateDescription& panel, int16_t month, int16_t year) {
    // Without a readable file the panel lists nothing: what it showed before
    // (the design text, or another month's dates) would name wrong holidays.
    panel.SetDateDescription(DescribeSpecialDates(month, year).value_or(""));
}
