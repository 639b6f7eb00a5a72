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

std::optional<std::string> DescribeSpecialDates(int16_t month, int16_t year) {
    try {
        // 1. The month's rows, this year's and every year's, by first day.
        DbConnection connection;
        connection.OpenFile(modDbPath::GetCalendarDbPath());
        connection.PrepareConnection("");
        DbResultSet rows = connection.Query(modSql::SelectSpecialDates(month, year));

        // 2. One line per row, in the order delivered; a DateFinish above 0
        //    makes the line a span of days.
        std::string text;
        if (rows.RowCount(true) > 0) {
            while (!rows.NextRow(1)) {
                int16_t finish = rows.Field("DateFinish", true).Int16();
                int16_t start = rows.Field("DateStart", true).Int16();
                std::string monthName = modCalendar::MonthName(rows.Field("Month", true).Int16());
                std::string description = rows.Field("Description", true).Text();
                text += std::to_string(start);
                if (finish > 0) text += " - " + std::to_string(finish);
                text += " " + monthName + " : " + description + "\r\n";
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
    if (auto text = DescribeSpecialDates(month, year)) panel.SetDateDescription(*text);
}
