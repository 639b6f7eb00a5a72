// The main window on the headless host: its start-up until painted, and a
// month changed in the month list until the window (grid, special dates) is
// repainted (target: 3 ms median or less on the real display; the headless
// figure is the part we control, presenting the changed area adds a copy of
// its pixels).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/frmMain.h"
#include "calendar/ucCalendar.h"
#include "platform/controls/ComboBox.h"
#include "platform/host/testdriver/TestDriver.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

void MakeDb(const std::string& file, const std::string& source) {
    std::ifstream in(std::string(ZELTO_DATA_DIR) + "/" + source);
    std::stringstream sql;
    sql << in.rdbuf();
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void MonthChangeUntilRepainted(benchmark::State& state) {
    test::ResetPlatform();
    std::string pattern = (fs::temp_directory_path() / "zelto-bench-app-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    fs::path folder = pattern;
    MakeDb((folder / "ZeltoCalendar.db").string(), "calendar.sql");
    MakeDb((folder / "ZeltoTask.dll").string(), "task.sql");
    test::SetAppFolder(folder.string());
    test::SetToday(CivilDate{2009, 6, 15});
    {
        frmMain window;
        window.Start();
        PumpMessages();
        window.ucCalendar1->cmbBulan->SetFocus();
        bool down = true;
        for (auto _ : state) {
            // Between June and July and back, both with special dates.
            test::Key(down ? VK_DOWN : VK_UP);
            down = !down;
        }
    }
    test::ResetPlatform();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(MonthChangeUntilRepainted)->Unit(benchmark::kMicrosecond);

// The program's own share of start-up on the headless host: the main window
// built, loaded (settings, holidays, the day's notes, pictures) and painted
// completely, then closed. The fonts stay loaded after the first run, as
// they would be after the first window of a real start.
void StartUpUntilPainted(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "zelto-bench-start-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    fs::path folder = pattern;
    MakeDb((folder / "ZeltoCalendar.db").string(), "calendar.sql");
    MakeDb((folder / "ZeltoTask.dll").string(), "task.sql");
    for (auto _ : state) {
        test::ResetPlatform();
        test::SetAppFolder(folder.string());
        test::SetToday(CivilDate{2009, 12, 5});
        frmMain window;
        window.Start();
        PumpMessages();
        state.PauseTiming();
        SendMessage(window.hWnd(), WM_CLOSE, 0, 0);
        PumpMessages();
        state.ResumeTiming();
    }
    test::ResetPlatform();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(StartUpUntilPainted)->Unit(benchmark::kMicrosecond);

}  // namespace
