// The month calendar control on the headless host. Targets: CreateCalendar
// for one month, special-date query and marking included, 400 us median or
// less; a month changed in the list until the control's area is repainted,
// 1.5 ms median or less.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "calendar/ucCalendar.h"
#include "platform/controls/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/host/testdriver/TestDriver.h"
#include "platform/shell/AppFolder.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

// A temporary application folder holding the shipped calendar database, and
// a form with the calendar showing June 2009.
class CalendarOnAForm {
  public:
    CalendarOnAForm() {
        test::ResetPlatform();
        std::string pattern = (fs::temp_directory_path() / "zelto-bench-calendar-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        MakeCalendarDb((folder_ / "ZeltoCalendar.db").string());
        test::SetAppFolder(folder_.string());
        test::SetToday(CivilDate{2009, 6, 15});
        form = std::make_unique<Form>("frmMain");
        form->Move(0, 0, 4500, 3600);
        form->Show();
        cal = &form->Add<ucCalendar>("ucCalendar1");
        PumpMessages();
    }
    ~CalendarOnAForm() {
        form.reset();
        test::ResetPlatform();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::unique_ptr<Form> form;
    ucCalendar* cal = nullptr;

  private:
    static void MakeCalendarDb(const std::string& file) {
        std::ifstream in(std::string(ZELTO_DATA_DIR) + "/calendar.sql");
        std::stringstream sql;
        sql << in.rdbuf();
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        char* error = nullptr;
        if (sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "calendar.sql: %s\n", error ? error : "?");
            std::abort();
        }
        sqlite3_close(db);
    }

    fs::path folder_;
};

// Every month of 2009 in turn; the control's area is only invalidated.
void BM_CreateCalendar(benchmark::State& state) {
    CalendarOnAForm setup;
    int16_t month = 0;
    for (auto _ : state) {
        month = static_cast<int16_t>(month % 12 + 1);
        setup.cal->CreateCalendar(month, 2009);
    }
}
BENCHMARK(BM_CreateCalendar)->Unit(benchmark::kMicrosecond);

// Down and Up in turn on the focused month list: the list changes, the grid
// is rebuilt and marked, and the control's area is painted into the form's
// back buffer.
void BM_MonthChangeUntilRepainted(benchmark::State& state) {
    CalendarOnAForm setup;
    setup.cal->cmbBulan->SetFocus();
    PumpMessages();
    int64_t builds = 0;
    setup.cal->CalendarCreated = [&builds](int16_t, int16_t) { ++builds; };
    bool down = true;
    for (auto _ : state) {
        test::Key(down ? VK_DOWN : VK_UP);
        down = !down;
    }
    if (builds != state.iterations()) state.SkipWithError("a key did not rebuild the grid once");
}
BENCHMARK(BM_MonthChangeUntilRepainted)->Unit(benchmark::kMicrosecond);

}  // namespace
