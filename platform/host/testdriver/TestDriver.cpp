#include "platform/host/testdriver/TestDriver.h"

#include <memory>

#include "platform/gdi/GdiObjects.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/shell/AppFolder.h"
#include "platform/shell/RegionalSettings.h"
#include "platform/win/WindowSystem.h"

namespace plat::test {

using detail::WindowSystem;

namespace {

std::unique_ptr<HeadlessHost> g_host;
std::vector<MessageBoxCall> g_messageBoxes;
std::vector<int> g_programEnds;
int g_messageBoxAnswer = IDOK;

HeadlessHost& Headless() {
    if (!g_host) ResetPlatform();
    return *g_host;
}

void Queue(InputEvent e) { QueueInput(std::move(e)); }

int ButtonIndex(Button b) { return b == Button::Left ? 0 : b == Button::Right ? 1 : 2; }

// Every window of the tree reports this process again, so it can be destroyed.
void Reclaim(HWND hwnd) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w) return;
    w->processId = GetCurrentProcessId();
    for (HWND child : w->children) Reclaim(child);
}

}  // namespace

void ResetPlatform() {
    auto& system = WindowSystem::Get();
    detail::SetEndProgramTestHandler([](int code) { g_programEnds.push_back(code); });
    UseRealMessageBoxes(false);
    for (int pass = 0; pass < 2 && !system.topLevels.empty(); ++pass) {
        auto topLevels = system.topLevels;
        for (HWND top : topLevels) Reclaim(top);
        for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it)
            if (IsWindow(*it)) DestroyWindow(*it);
    }
    system.Reset();
    g_host = std::make_unique<HeadlessHost>();
    SetHost(g_host.get());
    g_messageBoxes.clear();
    g_programEnds.clear();
    g_messageBoxAnswer = IDOK;
    plat::SetToday(std::nullopt);
    plat::SetAppFolder(std::nullopt);
    plat::SetRegionalShortDateFormat(std::nullopt);
}

void QueueMouseMove(int x, int y) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.pt = {x, y};
    Queue(e);
}

void QueueMouseButton(Button button, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.button = ButtonIndex(button);
    e.down = down;
    Queue(e);
}

void QueueKey(int vk, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.vk = vk;
    e.down = down;
    Queue(e);
}

void MoveMouse(int x, int y) {
    QueueMouseMove(x, y);
    PumpMessages();
}

void MouseDown(Button button) {
    QueueMouseButton(button, true);
    PumpMessages();
}

void MouseUp(Button button) {
    QueueMouseButton(button, false);
    PumpMessages();
}

void Click(int x, int y, Button button) {
    QueueMouseMove(x, y);
    QueueMouseButton(button, true);
    QueueMouseButton(button, false);
    PumpMessages();
}

void DoubleClick(int x, int y) {
    QueueMouseMove(x, y);
    for (int i = 0; i < 2; ++i) {
        QueueMouseButton(Button::Left, true);
        QueueMouseButton(Button::Left, false);
    }
    PumpMessages();
}

void Wheel(int x, int y, int delta) {
    QueueMouseMove(x, y);
    InputEvent e;
    e.kind = InputEvent::Kind::Wheel;
    e.delta = delta;
    Queue(e);
    PumpMessages();
}

void KeyDown(int vk) {
    QueueKey(vk, true);
    PumpMessages();
}

void KeyUp(int vk) {
    QueueKey(vk, false);
    PumpMessages();
}

void Key(int vk) {
    QueueKey(vk, true);
    QueueKey(vk, false);
    PumpMessages();
}

void TypeText(const std::string& utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = utf8;
    Queue(e);
    PumpMessages();
}

POINT ClientToScreenPoint(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

namespace {
COLORREF BufferPixel(HWND hwnd, POINT screen) {
    HWND top = detail::TopLevelOf(hwnd);
    RECT topRect;
    if (!GetWindowRect(top, &topRect)) return CLR_INVALID;
    detail::Surface buffer = detail::BackBuffer(top);
    int x = screen.x - topRect.left, y = screen.y - topRect.top;
    if (!buffer || x < 0 || y < 0 || x >= buffer.width || y >= buffer.height) return CLR_INVALID;
    return buffer.Get(x, y);
}
}  // namespace

COLORREF ClientPixel(HWND hwnd, int x, int y) { return BufferPixel(hwnd, ClientToScreenPoint(hwnd, x, y)); }

COLORREF WindowPixel(HWND hwnd, int x, int y) {
    RECT r;
    if (!GetWindowRect(hwnd, &r)) return CLR_INVALID;
    return BufferPixel(hwnd, {r.left + x, r.top + y});
}

void AdvanceClock(DWORD ms) {
    HeadlessHost& host = Headless();
    DWORD target = host.Now() + ms;
    // Stop at every expiry on the way, so each one fires at its own time.
    for (;;) {
        int wait = detail::MillisecondsToNextTimer();
        if (wait < 0 || static_cast<int64_t>(host.Now()) + wait > static_cast<int64_t>(target)) break;
        host.Advance(static_cast<DWORD>(wait));
        if (!PumpMessages()) break;
    }
    host.Advance(target - host.Now());
    PumpMessages();
}

DWORD Now() { return Headless().Now(); }

void SetIdleHandler(std::function<bool()> handler) { Headless().SetIdleHandler(std::move(handler)); }

void SetScreens(std::vector<RECT> screens) { Headless().SetScreens(std::move(screens)); }

void SetToday(std::optional<CivilDate> date) { plat::SetToday(date); }

void SetAppFolder(std::optional<std::string> folder) { plat::SetAppFolder(std::move(folder)); }

void RefuseTimers(bool refuse) { WindowSystem::Get().refuseTimers = refuse; }

void FailPropWritesAfter(int count) { WindowSystem::Get().propWritesBeforeFailure = count; }

void RefuseProcedureChanges(bool refuse) { WindowSystem::Get().refuseProcedureChanges = refuse; }

void SetWindowProcess(HWND hwnd, DWORD processId) {
    if (auto* w = WindowSystem::Get().Find(hwnd)) w->processId = processId;
}

int LiveGdiObjects() { return detail::LiveObjectCount(); }

int LiveDeviceContexts() { return detail::LiveDCCount(); }

std::vector<MessageBoxCall> MessageBoxes() { return g_messageBoxes; }

void SetMessageBoxAnswer(int answer) { g_messageBoxAnswer = answer; }

void UseRealMessageBoxes(bool real) {
    if (real) {
        detail::SetMessageBoxTestHandler(nullptr);
    } else {
        detail::SetMessageBoxTestHandler([](const MessageBoxCall& call) {
            g_messageBoxes.push_back(call);
            return g_messageBoxAnswer;
        });
    }
}

std::vector<int> ProgramEnds() { return g_programEnds; }

}  // namespace plat::test
