// Loading and saving the day sheet's notes: one TaskTable row per hour under
// the key ddmmyyyyhh, built from the date texts the calendar delivered. The
// main window keeps a PlannerState and wires its calendar and task-manager
// events to the handlers here.
//
// A typed note is never dropped without a word: an hour is written only when
// its text differs from what the file holds, a note whose save failed waits
// and is tried again, and the user is told which notes are still unsaved
// when their day leaves the sheet or the program closes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "planner/ucTask.h"

namespace plat {
class Label;
}
class ucTaskManager;

namespace modTaskPersistence {

// A note typed but not yet stored: its save failed, and it is tried again.
struct PendingNote {
    std::string TaskKey;
    std::string DateLine;  // "December 05, 2009", to tell the user
    int16_t Hour = 0;
    std::string Text;
};

// What the main window keeps about its notes for the whole run.
struct PlannerState {
    // The texts of the last DateSelected or TodaySelected: "05", "December",
    // "2009". Empty until the first one.
    std::string SelectedDay;
    std::string SelectedMonthName;
    std::string SelectedYear;
    // What the task file holds for each hour of the shown day, as last read
    // or saved. Leaving a box writes its hour only when its text differs, so
    // a sheet that shows less than the file holds (a read that failed, a
    // note another program wrote since) never deletes what it did not show.
    std::array<std::string, ucTask::kHours> StoredNotes{};
    // Notes whose save failed, oldest first; at most one per task key.
    std::vector<PendingNote> Pending;
    // The reason of the last save failure the user was told of. The same
    // reason again is not repeated until a save succeeds.
    std::string ReportedSaveFailure;
    // A failed read is reported once per run.
    bool ReadFailureReported = false;
};

// The selected-date strip's text: "December 05, 2009".
std::string DateLine(const std::string& day, const std::string& monthName, const std::string& year);

// ddmmyyyy from the date texts; a month name that is not one of the twelve
// gives the month part 00.
std::string DayKey(const std::string& day, const std::string& monthName, const std::string& year);
std::string DayKey(const PlannerState& state);
// ddmmyyyyhh.
std::string TaskKey(const PlannerState& state, int16_t hour);

// Fills the sheet with the selected day's notes and remembers them as what
// the file holds. A row whose key does not end in an hour 0..23 is skipped.
// A read that fails stops there, keeps the notes applied before, and gives
// the reason.
std::optional<std::string> LoadTasks(PlannerState& state, ucTaskManager& tasks);

// Replaces the stored note of one hour in a single transaction: the empty
// text removes it, any other text is stored as typed. On failure the stored
// note is left as it was and the reason is returned.
std::optional<std::string> SaveTask(const std::string& taskKey, const std::string& text);

// Handler of both DateSelected and TodaySelected: saves the note being typed
// under the date it was typed for and tries the unsaved ones again, tells the
// user of notes of the day leaving the sheet that are still unsaved, then
// shows the new date and its notes, unsaved ones included.
void DateSelected(const std::string& day, const std::string& monthName, const std::string& year,
                  PlannerState& state, plat::Label& lblSelectedDate, ucTaskManager& tasks);

// Handler of TaskHoursLostFocus: stores the hour's note under the selected
// date when it changed. A failure keeps the text in its box with a white
// marker, keeps the note waiting, and is reported unless the same reason was
// just reported.
void TaskHoursLostFocus(int16_t hour, const std::string& text, PlannerState& state,
                        ucTaskManager& tasks);

// The last chance before the program ends, which takes no focus away from
// the note being typed: the focused note (if it changed) and every waiting
// one are tried once more, and the user is told, in one message, which notes
// could still not be saved.
void SaveBeforeClosing(PlannerState& state, ucTaskManager& tasks);

}  // namespace modTaskPersistence
