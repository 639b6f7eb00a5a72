// ZeltoTask's entry point: opens the display and runs the window until it
// closes. With --snapshot FILE it draws the window without a display and
// writes it as a PNG.
//
#include <cstdio>
#include <cstring>
#include <string>

#include "app/frmMain.h"
#include "platform/controls/MessageBoxDialog.h"
#include "platform/controls/ToolTips.h"
#include "platform/gdi/Gdi.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/gdi/SavePng.h"
#include "platform/win/Win.h"
#include "store/DbHandlePool.h"
#include "store/TaskFileLock.h"
#include "store/modDbPath.h"

using namespace plat;

namespace {

void InstallServices() {
    InstallMessageBoxDialog();
    ToolTips::Install();
}

int Snapshot(const std::string& path) {
    HeadlessHost memoryOnly;
    SetHost(&memoryOnly);
    InstallServices();
    bool written = false;
    {
        frmMain window;
        window.Start();
        PumpMessages();
        HDC dc = GetWindowDC(window.hWnd());
        written = SavePng(dc, path);
        ReleaseDC(window.hWnd(), dc);
    }
    SetHost(nullptr);
    if (!written) {
        std::fprintf(stderr, "ZeltoTask: could not write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

int RunOnDisplay() {
    std::string error;
    auto host = SdlHost::Open(&error);
    if (!host) {
        std::fprintf(stderr, "ZeltoTask: cannot open a display (%s)\n", error.c_str());
        return 1;
    }
    SetHost(host.get());
    InstallServices();
    // One copy per task file: a second start (a second click on the
    // launcher, say) says so and leaves the first copy to its work.
    const std::string taskFile = modDbPath::GetTaskDbPath();
    TaskFileLock lock(taskFile);
    if (lock.Result() == TaskFileLock::Outcome::HeldByAnother) {
        MessageBox(nullptr,
                   "ZeltoTask is already running with this task file:\n" + taskFile +
                       "\n\nPlease use the window that is open.",
                   "ZeltoTask", MB_OK | MB_ICONINFORMATION);
        SetHost(nullptr);
        return 0;
    }
    int result;
    MSG msg;
    {
        frmMain window;
        window.Start();
        while ((result = GetMessage(&msg, nullptr, 0, 0)) > 0) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // The database files go to rest: logs folded in, rollback journals back.
    DbHandlePool::CloseAll();
    SetHost(nullptr);
    return result < 0 ? 1 : static_cast<int>(msg.wParam);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--snapshot") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "usage: ZeltoTask [--snapshot FILE]\n");
                return 2;
            }
            return Snapshot(argv[i + 1]);
        }
    }
    return RunOnDisplay();
}
