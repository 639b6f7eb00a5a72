// Loading and saving the day sheet's notes: one TaskTable row per hour under
// the key ddmmyyyyhh, built from the date texts the calendar delivered. The
// main window keeps a PlannerState and wires its calendar and task-manager
// events to the handlers here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plat {
class Label;
}
class ucTaskManager;

namespace modTaskPersistence {

// What the main window keeps about its notes for the whole run.
struct PlannerState {
    // The texts of the last DateSelected or TodaySelected: "05", "December",
    // "2009". Empty until the first one.
    std::string SelectedDay;
    std::string SelectedMonthName;
    std::string SelectedYear;
    // A failed save is reported once per run; later failures only keep
    // their marker white.
    bool SaveFailureReported = false;
};

// The selected-date strip's text: "December 05, 2009".
std::string DateLine(const std::string& day, const std::string& monthName, const std::string& year);

// ddmmyyyy from the selected texts; a month name that is not one of the
// twelve gives the month part 00.
std::string DayKey(const PlannerState& state);
// ddmmyyyyhh.
std::string TaskKey(const PlannerState& state, int16_t hour);

// Fills the sheet with the selected day's notes. Silent: a failing read
// stops, and the notes applied before it stay.
void LoadTasks(const PlannerState& state, ucTaskManager& tasks);

// Replaces the stored note of one hour in a single transaction: the empty
// text removes it, any other text is stored as typed. On failure the stored
// note is left as it was and the reason is returned.
std::optional<std::string> SaveTask(const std::string& taskKey, const std::string& text);

// Handler of both DateSelected and TodaySelected: saves the note being typed
// under the date it was typed for, then shows the new date and its notes.
void DateSelected(const std::string& day, const std::string& monthName, const std::string& year,
                  PlannerState& state, plat::Label& lblSelectedDate, ucTaskManager& tasks);

// Handler of TaskHoursLostFocus: stores the hour's note under the selected
// date. A failure keeps the text in its box, turns its marker white, and is
// reported in a message box the first time in the run.
void TaskHoursLostFocus(int16_t hour, const std::string& text, PlannerState& state,
                        ucTaskManager& tasks);

// Saves the note whose box has the focus, if any. The main window calls it
// before its shut-down steps, since ending the program takes no focus away.
void SaveFocusedTask(PlannerState& state, ucTaskManager& tasks);

}  // namespace modTaskPersistence
