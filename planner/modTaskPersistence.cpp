#include "planner/modTaskPersistence.h"

#include <charconv>

#include "calendar/modCalendar.h"
#include "planner/ucTask.h"
#include "planner/ucTaskManager.h"
#include "platform/controls/Label.h"
#include "platform/controls/TextBox.h"
#include "platform/shell/ErrObject.h"
#include "platform/win/Win.h"
#include "store/DbConnection.h"
#include "store/modDbPath.h"
#include "store/modSql.h"

using namespace plat;

namespace modTaskPersistence {

namespace {

std::string TwoDigits(int value) {
    std::string digits = std::to_string(value);
    return digits.size() < 2 ? "0" + digits : digits;
}

DbConnection OpenTaskFile() {
    DbConnection connection;
    connection.OpenFile(modDbPath::GetTaskDbPath());
    connection.PrepareConnection("");
    return connection;
}

// The hour of a stored key: its characters from the ninth on, which must be
// a number of 0..23.
std::optional<int16_t> HourOfKey(const std::string& key) {
    if (key.size() <= 8) return std::nullopt;
    const char* first = key.data() + 8;
    const char* last = key.data() + key.size();
    int hour = -1;
    auto [end, error] = std::from_chars(first, last, hour);
    if (error != std::errc() || end != last || hour < 0 || hour >= ucTask::kHours)
        return std::nullopt;
    return static_cast<int16_t>(hour);
}

void ReportSaveFailure(int16_t hour, const std::string& reason, PlannerState& state,
                       ucTaskManager& tasks) {
    if (state.SaveFailureReported) return;
    // Set first: the message box takes the focus, and the note box losing it
    // runs the save again, which must not report a second time.
    state.SaveFailureReported = true;
    std::string text = "The note of " + std::to_string(hour) + ":00 on " +
                       DateLine(state.SelectedDay, state.SelectedMonthName, state.SelectedYear) +
                       " could not be saved in the task file\n" + modDbPath::GetTaskDbPath() +
                       "\n\nReason: " + reason +
                       "\n\nThe stored notes are unchanged. Later failures are not reported "
                       "again until ZeltoTask is restarted; their markers stay white.";
    MessageBox(GetAncestorTopLevel(tasks.hWnd()), text, "Error", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

std::string DateLine(const std::string& day, const std::string& monthName,
                     const std::string& year) {
    return monthName + " " + day + ", " + year;
}

std::string DayKey(const PlannerState& state) {
    return state.SelectedDay + TwoDigits(modCalendar::MonthNumber(state.SelectedMonthName)) +
           state.SelectedYear;
}

std::string TaskKey(const PlannerState& state, int16_t hour) {
    return DayKey(state) + TwoDigits(hour);
}

void LoadTasks(const PlannerState& state, ucTaskManager& tasks) {
    try {
        DbConnection connection = OpenTaskFile();
        DbResultSet rows = connection.Query(modSql::SelectDayTasks(DayKey(state)));
        if (rows.RowCount(true) > 0) {
            // In the order delivered: of two rows for one hour the later wins.
            while (!rows.NextRow(1)) {
                std::optional<int16_t> hour = HourOfKey(rows.Field("TaskID", true).Text());
                if (!hour) break;
                tasks.SetTaskDescription(*hour, rows.Field("TaskDescription", true).Text());
            }
        }
        rows.Close();
        connection.Close();
    } catch (const ErrObject&) {
        // Reads are silent: the sheet keeps what was applied so far.
    }
}

std::optional<std::string> SaveTask(const std::string& taskKey, const std::string& text) {
    try {
        DbConnection connection = OpenTaskFile();
        // Delete and insert commit together, so a refused insert cannot
        // leave the hour without its old note.
        connection.Query("BEGIN IMMEDIATE").Run();
        try {
            connection.Query(modSql::DeleteTask(taskKey)).Run();
            if (!text.empty()) connection.Query(modSql::InsertTask(taskKey, text)).Run();
            connection.Query("COMMIT").Run();
        } catch (const ErrObject&) {
            try {
                connection.Query("ROLLBACK").Run();
            } catch (const ErrObject&) {
                // Closing the connection rolls back what is still open.
            }
            throw;
        }
        connection.Close();
        return std::nullopt;
    } catch (const ErrObject& error) {
        return error.Description();
    }
}

void DateSelected(const std::string& day, const std::string& monthName, const std::string& year,
                  PlannerState& state, Label& lblSelectedDate, ucTaskManager& tasks) {
    // 1. The note being typed belongs to the date shown until now.
    SaveFocusedTask(state, tasks);
    // 2. The date strip and the selected date.
    lblSelectedDate.SetCaption(DateLine(day, monthName, year));
    state.SelectedDay = day;
    state.SelectedMonthName = monthName;
    state.SelectedYear = year;
    // 3. An empty sheet, then the day's notes; the scroll position stays.
    tasks.ResetTaskDescription();
    LoadTasks(state, tasks);
}

void TaskHoursLostFocus(int16_t hour, const std::string& text, PlannerState& state,
                        ucTaskManager& tasks) {
    std::optional<std::string> failure = SaveTask(TaskKey(state, hour), text);
    if (!failure) return;
    // The text stays in its box; a white marker says it is not stored.
    if (hour >= 0 && hour < ucTask::kHours)
        tasks.ucTask1->txtBetween[hour]->SetBackColor(ucTask::kMarkerEmpty);
    ReportSaveFailure(hour, *failure, state, tasks);
}

void SaveFocusedTask(PlannerState& state, ucTaskManager& tasks) {
    // Before the first date there is no key to save under.
    if (state.SelectedYear.empty()) return;
    int16_t hour = tasks.ucTask1->FocusedHour();
    if (hour < 0) return;
    TaskHoursLostFocus(hour, tasks.ucTask1->txtTask[hour]->Text(), state, tasks);
}

}  // namespace modTaskPersistence
