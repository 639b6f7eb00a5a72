#include "planner/modTaskPersistence.h"

#include <algorithm>
#include <charconv>

#include "calendar/modCalendar.h"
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

bool IsHour(int hour) { return hour >= 0 && hour < ucTask::kHours; }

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
    if (error != std::errc() || end != last || !IsHour(hour)) return std::nullopt;
    return static_cast<int16_t>(hour);
}

std::string HourText(int16_t hour) { return std::to_string(hour) + ":00"; }

HWND MainWindowOf(ucTaskManager& tasks) { return GetAncestorTopLevel(tasks.hWnd()); }

void ShowError(ucTaskManager& tasks, const std::string& text) {
    MessageBox(MainWindowOf(tasks), text, "Error", MB_OK | MB_ICONEXCLAMATION);
}

// "9:00 on December 05, 2009", one line per note.
std::string ListNotes(const std::vector<PendingNote>& notes) {
    std::string list;
    for (const PendingNote& note : notes) list += HourText(note.Hour) + " on " + note.DateLine + "\n";
    return list;
}

// The box of a shown hour whose text is `text`: its marker tells whether
// that text is stored (blue when it has content) or waiting (white).
void MarkShownNote(ucTaskManager& tasks, int16_t hour, const std::string& text, bool stored) {
    if (tasks.ucTask1->txtTask[hour]->Text() != text) return;  // typed on since
    bool blue = stored && ucTask::HasContent(text);
    tasks.ucTask1->txtBetween[hour]->SetBackColor(blue ? ucTask::kMarkerNote : ucTask::kMarkerEmpty);
}

// Puts the hour's note among the waiting ones when it differs from what the
// file holds; a note changed back to the stored text waits no longer.
// Whether anything is waiting for this hour afterwards.
bool QueueIfChanged(int16_t hour, const std::string& text, PlannerState& state) {
    if (state.SelectedYear.empty() || !IsHour(hour)) return false;
    const std::string key = TaskKey(state, hour);
    auto waiting = std::find_if(state.Pending.begin(), state.Pending.end(),
                                [&](const PendingNote& note) { return note.TaskKey == key; });
    if (text == state.StoredNotes[hour]) {
        if (waiting != state.Pending.end()) state.Pending.erase(waiting);
        return false;
    }
    PendingNote note{key, DateLine(state.SelectedDay, state.SelectedMonthName, state.SelectedYear),
                     hour, text};
    if (waiting != state.Pending.end())
        *waiting = std::move(note);
    else
        state.Pending.push_back(std::move(note));
    return true;
}

// The note whose box has the focus joins the waiting ones if it changed:
// leaving the day or ending the program takes no focus away from it.
void QueueFocusedNote(PlannerState& state, ucTaskManager& tasks) {
    int16_t focused = tasks.ucTask1->FocusedHour();
    if (focused >= 0) QueueIfChanged(focused, tasks.ucTask1->txtTask[focused]->Text(), state);
}

// Tries every waiting note once. Saved notes of the shown day become what
// the file holds; notes still waiting keep a white marker. The reason of the
// first failure, if any.
std::optional<std::string> SaveWaitingNotes(PlannerState& state, ucTaskManager& tasks) {
    std::optional<std::string> firstFailure;
    const std::string shownDay = state.SelectedYear.empty() ? "" : DayKey(state);
    // A copy: nothing below pumps messages, but the list shrinks as notes go.
    const std::vector<PendingNote> waiting = state.Pending;
    for (const PendingNote& note : waiting) {
        std::optional<std::string> failure = SaveTask(note.TaskKey, note.Text);
        bool shown = note.TaskKey.compare(0, 8, shownDay) == 0;
        if (failure) {
            if (!firstFailure) firstFailure = failure;
            if (shown) MarkShownNote(tasks, note.Hour, note.Text, false);
            continue;
        }
        std::erase_if(state.Pending, [&](const PendingNote& p) {
            return p.TaskKey == note.TaskKey && p.Text == note.Text;
        });
        if (shown) {
            state.StoredNotes[note.Hour] = note.Text;
            MarkShownNote(tasks, note.Hour, note.Text, true);
        }
    }
    if (!firstFailure) state.ReportedSaveFailure.clear();
    return firstFailure;
}

// Tells of a failed save, unless the same reason was the last one told: a
// full disk need not interrupt every line the user goes on typing.
void ReportSaveFailure(const std::string& reason, PlannerState& state, ucTaskManager& tasks) {
    if (reason == state.ReportedSaveFailure) return;
    // Set first: the message box takes the focus, and the note box losing it
    // runs the save again, which must not report a second time.
    state.ReportedSaveFailure = reason;
    ShowError(tasks, "Could not save in the task file\n" + modDbPath::GetTaskDbPath() +
                         "\n\nReason: " + reason + "\n\nNot saved yet:\n" +
                         ListNotes(state.Pending) +
                         "\nA note not saved keeps a white marker. ZeltoTask tries again\n"
                         "at the next save, when another day is chosen and when it closes.");
}

// Tells which of the waiting notes belong to `dayKey`, the day about to
// leave the sheet, in one message; they go on waiting.
void ReportNotesLeavingTheSheet(const std::string& dayKey, const std::string& reason,
                                PlannerState& state, ucTaskManager& tasks) {
    std::vector<PendingNote> leaving;
    for (const PendingNote& note : state.Pending)
        if (note.TaskKey.compare(0, 8, dayKey) == 0) leaving.push_back(note);
    if (leaving.empty()) return;
    state.ReportedSaveFailure = reason;
    ShowError(tasks, "Not saved yet, and about to leave the sheet:\n" + ListNotes(leaving) +
                         "\nThe task file\n" + modDbPath::GetTaskDbPath() +
                         "\ncould not be written. Reason: " + reason +
                         "\n\nZeltoTask keeps what you typed, shows it again when you choose\n"
                         "its day, and tries again at the next save and when it closes.");
}

void ReportReadFailure(const std::string& reason, PlannerState& state, ucTaskManager& tasks) {
    if (state.ReadFailureReported) return;
    state.ReadFailureReported = true;
    ShowError(tasks, "The notes of " +
                         DateLine(state.SelectedDay, state.SelectedMonthName, state.SelectedYear) +
                         " could not be read from the task file\n" + modDbPath::GetTaskDbPath() +
                         "\n\nReason: " + reason +
                         "\n\nThe sheet shows what could be read. Only the hours you change\n"
                         "are written; the others stay in the file as they are.");
}

// Notes of the shown day still waiting to be saved go back into their boxes,
// over what the file holds, with a white marker.
void ShowWaitingNotes(const PlannerState& state, ucTaskManager& tasks) {
    const std::string shownDay = DayKey(state);
    for (const PendingNote& note : state.Pending) {
        if (note.TaskKey.compare(0, 8, shownDay) != 0) continue;
        tasks.SetTaskDescription(note.Hour, note.Text);
        MarkShownNote(tasks, note.Hour, note.Text, false);
    }
}

}  // namespace

std::string DateLine(const std::string& day, const std::string& monthName,
                     const std::string& year) {
    return monthName + " " + day + ", " + year;
}

std::string DayKey(const std::string& day, const std::string& monthName,
                   const std::string& year) {
    return day + TwoDigits(modCalendar::MonthNumber(monthName)) + year;
}

std::string DayKey(const PlannerState& state) {
    return DayKey(state.SelectedDay, state.SelectedMonthName, state.SelectedYear);
}

std::string TaskKey(const PlannerState& state, int16_t hour) {
    return DayKey(state) + TwoDigits(hour);
}

std::optional<std::string> LoadTasks(PlannerState& state, ucTaskManager& tasks) {
    state.StoredNotes.fill("");
    try {
        DbConnection connection = OpenTaskFile();
        DbResultSet rows = connection.Query(modSql::SelectDayTasks(DayKey(state)));
        if (rows.RowCount(true) > 0) {
            // In the order delivered: of two rows for one hour the later wins.
            while (!rows.NextRow(1)) {
                // A row that is not one hour's note is none of the sheet's
                // business; the rows after it still are.
                std::optional<int16_t> hour = HourOfKey(rows.Field("TaskID", true).Text());
                if (!hour) continue;
                std::string text = rows.Field("TaskDescription", true).Text();
                tasks.SetTaskDescription(*hour, text);
                state.StoredNotes[*hour] = std::move(text);
            }
        }
        rows.Close();
        connection.Close();
        return std::nullopt;
    } catch (const ErrObject& error) {
        // The notes applied so far stay on the sheet.
        return error.Description();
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
    // 1. The note being typed belongs to the date shown until now; it is
    //    saved with every note still waiting.
    if (!state.SelectedYear.empty()) {
        QueueFocusedNote(state, tasks);
        std::optional<std::string> failure;
        if (!state.Pending.empty()) failure = SaveWaitingNotes(state, tasks);
        // 2. Notes of the day leaving the sheet that could not be saved are
        //    named to the user before their boxes are emptied.
        const std::string leavingDay = DayKey(state);
        if (failure && leavingDay != DayKey(day, monthName, year))
            ReportNotesLeavingTheSheet(leavingDay, *failure, state, tasks);
        else if (failure)
            ReportSaveFailure(*failure, state, tasks);
    }
    // 3. The date strip and the selected date.
    lblSelectedDate.SetCaption(DateLine(day, monthName, year));
    state.SelectedDay = day;
    state.SelectedMonthName = monthName;
    state.SelectedYear = year;
    // 4. An empty sheet, then the day's notes and those of its notes still
    //    waiting to be saved; the scroll position stays.
    tasks.ResetTaskDescription();
    std::optional<std::string> failure = LoadTasks(state, tasks);
    ShowWaitingNotes(state, tasks);
    if (failure) ReportReadFailure(*failure, state, tasks);
}

void TaskHoursLostFocus(int16_t hour, const std::string& text, PlannerState& state,
                        ucTaskManager& tasks) {
    if (!QueueIfChanged(hour, text, state)) return;
    if (std::optional<std::string> failure = SaveWaitingNotes(state, tasks))
        ReportSaveFailure(*failure, state, tasks);
}

void SaveBeforeClosing(PlannerState& state, ucTaskManager& tasks) {
    QueueFocusedNote(state, tasks);
    if (state.Pending.empty()) return;
    std::optional<std::string> failure = SaveWaitingNotes(state, tasks);
    if (!failure) return;
    // Set first: the box's focus change must not try and tell again.
    state.ReportedSaveFailure = *failure;
    ShowError(tasks, "ZeltoTask is closing, but the task file\n" + modDbPath::GetTaskDbPath() +
                         "\ncould not be written, so what was typed here is not saved:\n" +
                         ListNotes(state.Pending) + "\nReason: " + *failure);
}

}  // namespace modTaskPersistence
