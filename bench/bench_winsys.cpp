// One message through the subclass dispatcher (1 and 3 clients) against a
// plain SendMessage, and one timer expiry dispatched with 100 timers running.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/host/testdriver/TestDriver.h"
#include "platform/win/Win.h"
#include "winsys/MSubclass.h"
#include "winsys/MTimer.h"
#include "winsys/OwnedTimer.h"

using namespace plat;

namespace {

constexpr UINT kMsg = WM_USER + 1;

LRESULT OldProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMsg) return static_cast<LRESULT>(wParam) + lParam;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

struct Client : ISubclass {
    explicit Client(MessageResponse r) : response(r) {}
    MessageResponse MsgResponse() override { return response; }
    LRESULT WindowProc(HWND, UINT, WPARAM wParam, LPARAM) override {
        return static_cast<LRESULT>(wParam);
    }
    MessageResponse response;
};

HWND MakeWindow() {
    test::ResetPlatform();
    WNDCLASS wc;
    wc.lpfnWndProc = OldProc;
    wc.lpszClassName = "BenchWindow";
    RegisterClass(wc);
    return CreateWindowEx(0, "BenchWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                          nullptr, nullptr, nullptr);
}

void BM_PlainSendMessage(benchmark::State& state) {
    HWND hwnd = MakeWindow();
    WPARAM w = 1;
    for (auto _ : state) benchmark::DoNotOptimize(SendMessage(hwnd, kMsg, w, 2));
}
BENCHMARK(BM_PlainSendMessage);

// Arg: number of clients. The first-attached one answers DefaultAfter, so
// the previous procedure runs too.
void BM_SubclassedSendMessage(benchmark::State& state) {
    HWND hwnd = MakeWindow();
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < state.range(0); ++i) {
        clients.push_back(
            std::make_unique<Client>(i == 0 ? ResponseDefaultAfter : ResponseConsume));
        MSubclass::AttachMessage(*clients.back(), hwnd, kMsg);
    }
    WPARAM w = 1;
    for (auto _ : state) benchmark::DoNotOptimize(SendMessage(hwnd, kMsg, w, 2));
    for (auto& c : clients) MSubclass::DetachMessage(*c, hwnd, kMsg);
}
BENCHMARK(BM_SubclassedSendMessage)->Arg(1)->Arg(3);

// 100 running timers with distinct intervals; each iteration advances the
// clock to the next expiry, which dispatches exactly one ThatTime.
void BM_TimerExpiryWith100Timers(benchmark::State& state) {
    test::ResetPlatform();
    std::vector<std::unique_ptr<OwnedTimer>> timers;
    int64_t pulses = 0;
    for (int i = 0; i < MTimer::kSlots; ++i) {
        timers.push_back(std::make_unique<OwnedTimer>());
        (*timers.back())->ThatTime = [&pulses] { ++pulses; };
        // Interval 1000 + i: the first expiries are 1 ms apart, one timer each.
        (*timers.back())->Interval(1000 + i);
    }
    test::AdvanceClock(999);
    int64_t before = pulses;
    for (auto _ : state) {
        test::AdvanceClock(1);
        // Past the first round the expiries drift apart; pause to re-align.
        if (pulses - before >= 90) {
            state.PauseTiming();
            for (auto& t : timers) (*t)->Interval(0);
            for (int i = 0; i < MTimer::kSlots; ++i) (*timers[i])->Interval(1000 + i);
            test::AdvanceClock(999);
            before = pulses;
            state.ResumeTiming();
        }
    }
    state.counters["pulses/iter"] =
        benchmark::Counter(static_cast<double>(pulses), benchmark::Counter::kAvgIterations);
    timers.clear();
}
BENCHMARK(BM_TimerExpiryWith100Timers);

}  // namespace
