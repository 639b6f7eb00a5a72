// Object timers on the test clock: starting, restarting and stopping, the
// 100-slot table, refused system timers, and owners that go away while their
// timer runs or from inside its handler.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/host/testdriver/TestDriver.h"
#include "platform/shell/ErrObject.h"
#include "platform/win/Win.h"
#include "winsys/CTimer.h"
#include "winsys/MTimer.h"
#include "winsys/OwnedTimer.h"

using namespace plat;

namespace {

// The table is process-wide: every test starts and ends with nothing running.
void StopAllTimers() {
    for (int slot = 1; slot <= MTimer::HighestSlot(); ++slot)
        if (auto t = MTimer::TimerInSlot(slot)) t->Interval(0);
}

int SlotOf(const std::shared_ptr<CTimer>& timer) {
    for (int slot = 1; slot <= MTimer::kSlots; ++slot)
        if (MTimer::TimerInSlot(slot) == timer) return slot;
    return 0;
}

class CTimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StopAllTimers();
        test::ResetPlatform();
    }
    void TearDown() override {
        StopAllTimers();
        test::ResetPlatform();
    }

    // A timer that records the test-clock time of each ThatTime.
    std::shared_ptr<CTimer> Recorded(std::vector<DWORD>& at) {
        auto t = CTimer::Create();
        t->ThatTime = [&at] { at.push_back(test::Now()); };
        return t;
    }
};

TEST_F(CTimerTest, RunsOnTheClockAndRestartsOnlyForANewInterval) {
    std::vector<DWORD> at;
    auto t = Recorded(at);
    t->Interval(100);
    test::AdvanceClock(250);
    EXPECT_EQ(at, (std::vector<DWORD>{100, 200}));

    t->Interval(100);  // same value: keeps its rhythm
    test::AdvanceClock(50);
    EXPECT_EQ(at.back(), 300u);

    t->Interval(30);  // restarts from now (300)
    test::AdvanceClock(60);
    EXPECT_EQ(at, (std::vector<DWORD>{100, 200, 300, 330, 360}));
}

TEST_F(CTimerTest, ZeroOrNegativeStops) {
    for (int stop : {0, -5}) {
        SCOPED_TRACE(stop);
        std::vector<DWORD> at;
        auto t = Recorded(at);
        t->Interval(10);
        t->Interval(stop);
        t->Interval(stop);  // on a stopped timer: nothing
        EXPECT_EQ(t->Interval(), 0);
        EXPECT_EQ(SlotOf(t), 0);
        test::AdvanceClock(100);
        EXPECT_TRUE(at.empty());
    }
}

TEST_F(CTimerTest, FreedSlotsAreReusedLowestFirst) {
    auto a = CTimer::Create(), b = CTimer::Create(), c = CTimer::Create(), d = CTimer::Create();
    a->Interval(10), b->Interval(20), c->Interval(30);
    EXPECT_EQ(SlotOf(a), 1);
    EXPECT_EQ(SlotOf(b), 2);
    EXPECT_EQ(SlotOf(c), 3);
    const int16_t highest = MTimer::HighestSlot();
    EXPECT_GE(highest, 3);

    a->Interval(0);
    EXPECT_EQ(MTimer::HighestSlot(), highest);  // never lowered
    d->Interval(40);
    EXPECT_EQ(SlotOf(d), 1);

    // A new interval may move a running timer to another slot.
    b->Interval(0), c->Interval(25);
    EXPECT_EQ(SlotOf(c), 2);
}

TEST_F(CTimerTest, TheHundredAndFirstTimerIsRefused) {
    std::vector<std::shared_ptr<CTimer>> timers;
    int pulses = 0;
    for (int i = 0; i < MTimer::kSlots; ++i) {
        timers.push_back(CTimer::Create());
        timers.back()->ThatTime = [&pulses] { ++pulses; };
        timers.back()->Interval(50);
    }
    auto extra = CTimer::Create();
    bool extraRan = false;
    extra->ThatTime = [&extraRan] { extraRan = true; };
    try {
        extra->Interval(50);
        ADD_FAILURE() << "101st timer accepted";
    } catch (const ErrObject& e) {
        EXPECT_EQ(e.Number(), static_cast<int32_t>(0x80043553));
        EXPECT_EQ(e.Source(), "ZeltoTask.WindowProc");
        EXPECT_EQ(e.Description(), "No more than 10 timers allowed per class");
    }
    EXPECT_EQ(extra->Interval(), 0);
    EXPECT_EQ(SlotOf(extra), 0);
    test::AdvanceClock(50);
    EXPECT_EQ(pulses, MTimer::kSlots);
    EXPECT_FALSE(extraRan);
}

TEST_F(CTimerTest, RefusedSystemTimerRaisesAndStaysStopped) {
    std::vector<DWORD> at;
    auto t = Recorded(at);
    t->Interval(10);
    test::RefuseTimers(true);
    try {
        t->Interval(20);  // the restart is refused: the old timer is gone too
        ADD_FAILURE() << "refused timer reported as started";
    } catch (const ErrObject& e) {
        EXPECT_EQ(e.Number(), static_cast<int32_t>(0x80043554));
        EXPECT_EQ(e.Source(), "ZeltoTask.WindowProc");
        EXPECT_EQ(e.Description(), "Can't create system timer");
    }
    test::RefuseTimers(false);
    EXPECT_EQ(t->Interval(), 0);
    EXPECT_EQ(SlotOf(t), 0);
    test::AdvanceClock(100);
    EXPECT_TRUE(at.empty());
}

TEST_F(CTimerTest, PulseTimerRaisesOnceEvenWhenStopped) {
    std::vector<DWORD> at;
    auto t = Recorded(at);
    t->PulseTimer();
    EXPECT_EQ(at.size(), 1u);
}

// The table's reference keeps a running timer alive after everyone else let
// go; stopping it then ends it.
TEST_F(CTimerTest, RunningTimerOutlivesItsLastOtherReference) {
    auto pulses = std::make_shared<int>(0);
    std::weak_ptr<CTimer> watch;
    {
        auto t = CTimer::Create();
        t->ThatTime = [pulses] { ++*pulses; };
        t->Interval(10);
        watch = t;
    }
    test::AdvanceClock(30);
    EXPECT_EQ(*pulses, 3);
    ASSERT_FALSE(watch.expired());
    MTimer::TimerInSlot(SlotOf(watch.lock()))->Interval(0);
    EXPECT_TRUE(watch.expired());
}

// Restarting a timer that only the table holds: from its own handler, or
// through a plain pointer from outside.
TEST_F(CTimerTest, TimerHeldOnlyByTheTableMayBeRestarted) {
    std::vector<DWORD> at;
    CTimer* raw = nullptr;
    {
        auto t = CTimer::Create();
        raw = t.get();
        t->ThatTime = [&at, raw] {
            at.push_back(test::Now());
            raw->Interval(raw->Interval() * 2);
        };
        t->Interval(10);
    }
    test::AdvanceClock(75);
    EXPECT_EQ(at, (std::vector<DWORD>{10, 30, 70}));

    raw->Interval(15);
    test::AdvanceClock(15);
    EXPECT_EQ(at.back(), 90u);
    raw->Interval(0);
}

// An owner in the program's style: holds its timer and wires ThatTime to
// itself. `alive` outlives it so tests see a call into a gone owner.
struct Owner {
    explicit Owner(std::vector<int>& log, int name) : log(log), name(name) {
        poll->ThatTime = [this] { OnTime(); };
    }
    void OnTime() {
        log.push_back(name);
        if (onTime) onTime();
    }
    std::vector<int>& log;
    int name;
    std::function<void()> onTime;
    OwnedTimer poll;
};

TEST_F(CTimerTest, OwnerDestructionStopsAndSilencesItsTimer) {
    std::vector<int> log;
    auto owner = std::make_unique<Owner>(log, 1);
    owner->poll->Interval(10);
    test::AdvanceClock(10);
    std::shared_ptr<CTimer> kept = owner->poll.Shared();  // someone still holds the timer
    owner.reset();

    EXPECT_EQ(kept->Interval(), 0);
    EXPECT_EQ(SlotOf(kept), 0);
    test::AdvanceClock(50);
    kept->PulseTimer();
    EXPECT_EQ(log, (std::vector<int>{1}));
}

TEST_F(CTimerTest, HandlerMayDestroyItsOwnerOrAnother) {
    // 1. Its own owner: the pulse finishes safely, the handler may still use
    //    its own captured state afterwards, and nothing follows.
    std::vector<int> log;
    auto self = std::make_unique<Owner>(log, 1);
    self->poll->ThatTime = [&self, &log, tag = std::make_shared<int>(1)] {
        self.reset();
        log.push_back(*tag);
    };
    self->poll->Interval(10);
    test::AdvanceClock(50);
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(log, (std::vector<int>{1}));

    // 2. Another owner whose timer is due at the same moment, just after it.
    log.clear();
    auto first = std::make_unique<Owner>(log, 2);
    auto second = std::make_unique<Owner>(log, 3);
    first->poll->Interval(10);
    second->poll->Interval(10);
    first->onTime = [&second] { second.reset(); };
    test::AdvanceClock(30);
    EXPECT_EQ(log, (std::vector<int>{2, 2, 2}));
}

}  // namespace
