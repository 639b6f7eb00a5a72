// Message subclassing: the routing tables as the window's properties, the
// three response modes, several clients on one message, the errors and the
// undoing of failed attachments, and clients or windows that vanish in the
// middle of a dispatch.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/testdriver/TestDriver.h"
#include "platform/shell/ErrObject.h"
#include "platform/win/Win.h"
#include "winsys/GSubclass.h"
#include "winsys/MSubclass.h"

using namespace plat;

namespace {

constexpr UINT kMsg = WM_USER + 7;
constexpr UINT kOther = WM_USER + 8;

// Everything that ran, in order: "old" (or "destroy" for WM_DESTROY) for the
// window's own procedure, a client's name for its WindowProc.
std::vector<std::string> g_calls;
std::function<void(HWND, UINT)> g_onOldProc;

LRESULT OldProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMsg || msg == kOther) g_calls.push_back("old");
    if (msg == WM_DESTROY) g_calls.push_back("destroy");
    if (g_onOldProc) g_onOldProc(hwnd, msg);
    if (msg == kMsg || msg == kOther) return 1000 + static_cast<LRESULT>(wParam) + lParam;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

struct Client : ISubclass {
    Client(std::string name, int response = ResponseConsume)
        : name(std::move(name)), response(response) {}

    MessageResponse MsgResponse() override {
        seenInMsgResponse.push_back(MSubclass::CurrentMessage());
        return static_cast<MessageResponse>(response);
    }
    LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        seenInWindowProc.push_back(MSubclass::CurrentMessage());
        g_calls.push_back(name);
        LRESULT result = result_;
        if (onProc) onProc(hwnd, msg, wParam, lParam);  // may destroy this client
        return result;
    }

    std::string name;
    int response;
    LRESULT result_ = 0;
    std::function<void(HWND, UINT, WPARAM, LPARAM)> onProc;
    std::vector<UINT> seenInMsgResponse, seenInWindowProc;
};

using Props = std::vector<std::pair<std::string, LONG_PTR>>;

std::string Dec(HWND h) {
    return std::to_string(h.value);
}
std::string UpperHex(uint64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%" PRIX64, v);
    return buf;
}

class MSubclassTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetPlatform();
        g_calls.clear();
        g_onOldProc = nullptr;
        WNDCLASS wc;
        wc.lpfnWndProc = OldProc;
        wc.lpszClassName = "Plain";
        ASSERT_TRUE(RegisterClass(wc));
        hwnd = NewWindow();
    }
    void TearDown() override {
        MSubclass::SetTraceSink(nullptr);
        g_onOldProc = nullptr;
        test::ResetPlatform();
    }

    static HWND NewWindow() {
        return CreateWindowEx(0, "Plain", "w", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
    }
    static LONG_PTR OldAddress() { return reinterpret_cast<LONG_PTR>(&OldProc); }
    LRESULT Send(UINT msg = kMsg) { return SendMessage(hwnd, msg, 2, 3); }  // old proc answers 1005

    HWND hwnd;
};

TEST_F(MSubclassTest, TablesAreWindowPropertiesAndTheLastDetachRestoresTheProcedure) {
    Client a("A");
    const std::string h = Dec(hwnd);
    const std::string m = std::to_string(kMsg), o = std::to_string(kOther);

    MSubclass::AttachMessage(a, hwnd, kMsg);
    EXPECT_NE(GetWindowLong(hwnd, GWL_WNDPROC), OldAddress());
    EXPECT_EQ(EnumProps(hwnd), (Props{{"1#" + m + "#" + h, a.Identity()},
                                      {h, OldAddress()},
                                      {h + "C", 1},
                                      {"C" + m + "#" + h, 1}}));

    // Another message of the same client counts as a second attachment; the
    // same message again is refused and changes nothing.
    MSubclass::AttachMessage(a, hwnd, kOther);
    Props both = EnumProps(hwnd);
    EXPECT_EQ(GetProp(hwnd, h + "C"), 2);
    EXPECT_EQ(GetProp(hwnd, "C" + o + "#" + h), 1);
    try {
        MSubclass::AttachMessage(a, hwnd, kMsg);
        ADD_FAILURE() << "second attachment of one message accepted";
    } catch (const ErrObject& e) {
        EXPECT_EQ(e.Number(), static_cast<int32_t>(0x8004331A));
        EXPECT_EQ(e.Source(), "ZeltoTask.WindowProc");
        EXPECT_EQ(e.Description(), "Message already handled by another class");
    }
    EXPECT_EQ(EnumProps(hwnd), both);

    MSubclass::DetachMessage(a, hwnd, kMsg);
    EXPECT_EQ(GetProp(hwnd, h + "C"), 1);
    EXPECT_NE(GetWindowLong(hwnd, GWL_WNDPROC), OldAddress());
    MSubclass::DetachMessage(a, hwnd, kOther);
    EXPECT_EQ(GetWindowLong(hwnd, GWL_WNDPROC), OldAddress());
    EXPECT_TRUE(EnumProps(hwnd).empty());
    EXPECT_EQ(Send(), 1005);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"old"}));
}

// One client: the mode decides whether and when the old procedure runs and
// whose result counts. Unknown modes act as Consume.
TEST_F(MSubclassTest, ResponseModesWithOneClient) {
    struct {
        int response;
        std::vector<std::string> calls;
        LRESULT result;
    } cases[] = {
        {ResponseConsume, {"A"}, 77},
        {ResponseDefaultAfter, {"A", "old"}, 1005},
        {ResponseDefaultBefore, {"old", "A"}, 77},
        {7, {"A"}, 77},
        {-1, {"A"}, 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.response);
        Client a("A", c.response);
        a.result_ = 77;
        MSubclass::AttachMessage(a, hwnd, kMsg);
        g_calls.clear();
        EXPECT_EQ(Send(), c.result);
        EXPECT_EQ(g_calls, c.calls);
        MSubclass::DetachMessage(a, hwnd, kMsg);
    }
}

// Several clients: all run, newest first, and only the first-attached one
// decides the mode; in mode 2 the old procedure runs just before it.
TEST_F(MSubclassTest, SeveralClientsRunNewestFirstAndTheFirstAttachedDecides) {
    struct {
        int first;
        std::vector<std::string> calls;
        LRESULT result;
    } cases[] = {
        {ResponseConsume, {"C", "B", "A"}, 1},
        {ResponseDefaultAfter, {"C", "B", "A", "old"}, 1005},
        {ResponseDefaultBefore, {"C", "B", "old", "A"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The later clients ask for the other modes; they must not count.
        Client a("A", c.first), b("B", ResponseDefaultBefore), cc("C", ResponseDefaultAfter);
        a.result_ = 1, b.result_ = 2, cc.result_ = 3;
        for (Client* x : {&a, &b, &cc}) MSubclass::AttachMessage(*x, hwnd, kMsg);
        g_calls.clear();
        EXPECT_EQ(Send(), c.result);
        EXPECT_EQ(g_calls, c.calls);
        for (Client* x : {&a, &b, &cc}) MSubclass::DetachMessage(*x, hwnd, kMsg);
    }
    EXPECT_TRUE(EnumProps(hwnd).empty());
}

TEST_F(MSubclassTest, MessageWithoutClientsGoesStraightToTheOldProcedure) {
    Client a("A");
    a.result_ = 9;
    MSubclass::AttachMessage(a, hwnd, kMsg);
    EXPECT_EQ(SendMessage(hwnd, kOther, 40, 2), 1042);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"old"}));
}

TEST_F(MSubclassTest, DetachingTheMiddleClientKeepsTheOthersPackedInOrder) {
    Client a("A"), b("B"), c("C");
    for (Client* x : {&a, &b, &c}) MSubclass::AttachMessage(*x, hwnd, kMsg);
    MSubclass::DetachMessage(b, hwnd, kMsg);

    const std::string tail = "#" + std::to_string(kMsg) + "#" + Dec(hwnd);
    EXPECT_EQ(GetProp(hwnd, "1" + tail), a.Identity());
    EXPECT_EQ(GetProp(hwnd, "2" + tail), c.Identity());
    EXPECT_EQ(GetProp(hwnd, "3" + tail), 0);
    EXPECT_EQ(GetProp(hwnd, "C" + tail.substr(1)), 2);
    EXPECT_EQ(GetProp(hwnd, Dec(hwnd) + "C"), 2);
    Send();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C", "A"}));
}

TEST_F(MSubclassTest, DetachingWhatIsNotAttachedChangesNothing) {
    Client a("A"), stranger("S");
    HWND plain = NewWindow();
    HWND gone = NewWindow();
    MSubclass::AttachMessage(a, hwnd, kMsg);
    MSubclass::AttachMessage(a, gone, kMsg);
    DestroyWindow(gone);
    const Props before = EnumProps(hwnd);

    MSubclass::DetachMessage(stranger, hwnd, kMsg);   // not among the clients
    MSubclass::DetachMessage(a, hwnd, kOther);        // message without clients
    MSubclass::DetachMessage(a, plain, kMsg);         // window never subclassed
    MSubclass::DetachMessage(a, gone, kMsg);          // destroyed window
    MSubclass::DetachMessage(a, HWND(424242), kMsg);  // no such window

    EXPECT_EQ(EnumProps(hwnd), before);
    EXPECT_TRUE(EnumProps(plain).empty());
    EXPECT_EQ(GetWindowLong(plain, GWL_WNDPROC), OldAddress());
}

TEST_F(MSubclassTest, InvalidAndForeignWindowsAreRefusedBeforeAnyWrite) {
    HWND destroyed = NewWindow();
    DestroyWindow(destroyed);
    HWND foreign = NewWindow();
    test::SetWindowProcess(foreign, GetCurrentProcessId() + 1);
    struct {
        HWND target;
        uint32_t number;
        const char* text;
    } cases[] = {
        {HWND(424242), 0x8004331B, "Invalid window"},
        {HWND(), 0x8004331B, "Invalid window"},
        {destroyed, 0x8004331B, "Invalid window"},
        {foreign, 0x8004331C, "Can't modify external window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Client a("A");
        try {
            MSubclass::AttachMessage(a, c.target, kMsg);
            ADD_FAILURE() << "attachment accepted";
        } catch (const ErrObject& e) {
            EXPECT_EQ(e.Number(), static_cast<int32_t>(c.number));
            EXPECT_EQ(e.Source(), "ZeltoTask.WindowProc");
            EXPECT_EQ(e.Description(), c.text);
        }
    }
    EXPECT_TRUE(EnumProps(foreign).empty());
    EXPECT_EQ(GetWindowLong(foreign, GWL_WNDPROC), OldAddress());
}

// Every failing attachment raises error 5 and leaves the tables and the
// window procedure exactly as they were, at whichever write it fails.
TEST_F(MSubclassTest, FailedPropertyWritesUndoTheAttachment) {
    Client first("first");
    HWND shared = NewWindow();
    MSubclass::AttachMessage(first, shared, kOther);

    struct {
        HWND target;
        int writesBeforeFailure;
    } cases[] = {
        {hwnd, 0},   {hwnd, 1},   {hwnd, 2}, {hwnd, 3},  // window not yet subclassed
        {shared, 0}, {shared, 1},                        // window subclassed for another message
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.target == hwnd ? "fresh " : "shared ") << c.writesBeforeFailure);
        const Props before = EnumProps(c.target);
        const LONG_PTR procBefore = GetWindowLong(c.target, GWL_WNDPROC);
        Client a("A");
        test::FailPropWritesAfter(c.writesBeforeFailure);
        try {
            MSubclass::AttachMessage(a, c.target, kMsg);
            ADD_FAILURE() << "attachment accepted";
        } catch (const ErrObject& e) {
            EXPECT_EQ(e.Number(), 5);
        }
        test::FailPropWritesAfter(-1);
        EXPECT_EQ(EnumProps(c.target), before);
        EXPECT_EQ(GetWindowLong(c.target, GWL_WNDPROC), procBefore);
    }
    // Both windows still work as before.
    g_calls.clear();
    EXPECT_EQ(Send(), 1005);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"old"}));
}

// A window whose procedure cannot be replaced refuses the first attachment
// with 13081 and keeps no trace of it.
TEST_F(MSubclassTest, RefusedProcedureChangeRaises13081) {
    Client a("A");
    const Props before = EnumProps(hwnd);
    test::RefuseProcedureChanges(true);
    try {
        MSubclass::AttachMessage(a, hwnd, kMsg);
        ADD_FAILURE() << "attachment accepted";
    } catch (const ErrObject& e) {
        EXPECT_EQ(static_cast<uint32_t>(e.Number()), 0x80043319u);
        EXPECT_EQ(e.Source(), "ZeltoTask.WindowProc");
        EXPECT_EQ(e.Description(), "Can't subclass window");
    }
    test::RefuseProcedureChanges(false);
    EXPECT_EQ(EnumProps(hwnd), before);
    EXPECT_EQ(GetWindowLong(hwnd, GWL_WNDPROC), OldAddress());
}

// CurrentMessage is set before every call on a client and is not restored
// after a nested dispatch, so the dispatcher sets it again before it asks
// the outer client for its mode afterwards.
TEST_F(MSubclassTest, CurrentMessageFollowsNestedDispatch) {
    struct PerMessage : Client {
        using Client::Client;
        MessageResponse MsgResponse() override {
            Client::MsgResponse();
            return MSubclass::CurrentMessage() == kMsg ? ResponseDefaultAfter : ResponseConsume;
        }
    } a("A");
    a.onProc = [](HWND h, UINT msg, WPARAM, LPARAM) {
        if (msg == kMsg) SendMessage(h, kOther, 0, 0);
    };
    MSubclass::AttachMessage(a, hwnd, kMsg);
    MSubclass::AttachMessage(a, hwnd, kOther);

    EXPECT_EQ(Send(), 1005);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "A", "old"}));
    EXPECT_EQ(a.seenInWindowProc, (std::vector<UINT>{kMsg, kOther}));
    // Asked before and after each call; the last answer is for the outer message.
    EXPECT_EQ(a.seenInMsgResponse, (std::vector<UINT>{kMsg, kOther, kOther, kMsg}));
    EXPECT_EQ(MSubclass::CurrentMessage(), kMsg);
}

TEST_F(MSubclassTest, CallOldWindowProcAndTheFacade) {
    GSubclass facade;
    EXPECT_EQ(facade.CallOldWindowProc(hwnd, kMsg, 2, 3), 0);
    EXPECT_TRUE(g_calls.empty());

    // A consuming client asks for the old behaviour itself.
    Client a("A");
    LRESULT fromOld = 0;
    UINT current = 0;
    a.onProc = [&](HWND h, UINT msg, WPARAM w, LPARAM l) {
        current = facade.CurrentMessage();
        fromOld = facade.CallOldWindowProc(h, msg, w + 10, l);
    };
    facade.AttachMessage(a, hwnd, kMsg);
    Send();
    EXPECT_EQ(fromOld, 1015);
    EXPECT_EQ(current, kMsg);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "old"}));
    facade.DetachMessage(a, hwnd, kMsg);
    EXPECT_TRUE(EnumProps(hwnd).empty());
}

// Without a client for WM_DESTROY the dispatcher takes itself off the window
// before the window's own procedure sees the message; per-message tables
// stay. With one, the client is expected to detach.
TEST_F(MSubclassTest, DestroyingASubclassedWindow) {
    Client a("A");
    MSubclass::AttachMessage(a, hwnd, kMsg);
    Props atDestroy;
    LONG_PTR procAtDestroy = 0;
    g_onOldProc = [&](HWND h, UINT msg) {
        if (msg != WM_DESTROY) return;
        atDestroy = EnumProps(h);
        procAtDestroy = GetWindowLong(h, GWL_WNDPROC);
    };
    DestroyWindow(hwnd);
    EXPECT_EQ(procAtDestroy, OldAddress());
    const std::string tail = std::to_string(kMsg) + "#" + Dec(hwnd);
    EXPECT_EQ(atDestroy, (Props{{"1#" + tail, a.Identity()}, {"C" + tail, 1}}));

    HWND second = NewWindow();
    Client d("D", ResponseDefaultAfter);
    d.onProc = [&](HWND h, UINT msg, WPARAM, LPARAM) { MSubclass::DetachMessage(d, h, msg); };
    MSubclass::AttachMessage(d, second, WM_DESTROY);
    g_calls.clear();
    DestroyWindow(second);
    EXPECT_EQ(procAtDestroy, OldAddress());
    EXPECT_TRUE(atDestroy.empty());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"D", "destroy"}));
}

TEST_F(MSubclassTest, ClientDestroyingItsWindowInsideTheDispatch) {
    Client a("A", ResponseDefaultAfter), b("B");
    b.onProc = [](HWND h, UINT, WPARAM, LPARAM) { DestroyWindow(h); };
    MSubclass::AttachMessage(a, hwnd, kMsg);
    MSubclass::AttachMessage(b, hwnd, kMsg);
    Send();
    EXPECT_FALSE(IsWindow(hwnd));
    // B destroyed the window; A's entry went with it, so A never ran.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B", "destroy"}));
}

// A client destroyed without detaching leaves its entry behind; the
// dispatcher passes over it, also when the client goes in the middle of a
// dispatch, and a new object never inherits the stale entry.
TEST_F(MSubclassTest, DestroyedClientsAreSkipped) {
    Client a("A");
    alignas(Client) unsigned char place[sizeof(Client)];
    Client* b = new (place) Client("B", ResponseDefaultAfter);
    const LONG_PTR bIdentity = b->Identity();
    MSubclass::AttachMessage(a, hwnd, kMsg);
    MSubclass::AttachMessage(*b, hwnd, kMsg);
    b->~Client();
    Send();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));
    // A new client in the very same place is not the old entry's client.
    Client* successor = new (place) Client("successor");
    EXPECT_EQ(ISubclass::FromIdentity(bIdentity), nullptr);
    g_calls.clear();
    Send();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));
    successor->~Client();

    // With every client gone the message is one without clients.
    HWND lone = NewWindow();
    auto gone = std::make_unique<Client>("gone", ResponseConsume);
    MSubclass::AttachMessage(*gone, lone, kMsg);
    gone.reset();
    g_calls.clear();
    EXPECT_EQ(SendMessage(lone, kMsg, 2, 3), 1005);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"old"}));

    // The first-attached client destroys itself during its call: its mode is
    // not asked for afterwards.
    HWND other = NewWindow();
    auto self = std::make_unique<Client>("self", ResponseDefaultAfter);
    self->onProc = [&](HWND, UINT, WPARAM, LPARAM) { self.reset(); };
    self->result_ = 5;
    MSubclass::AttachMessage(*self, other, kMsg);
    g_calls.clear();
    EXPECT_EQ(SendMessage(other, kMsg, 0, 0), 5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"self"}));

    // A newer client destroys an older one before its turn, or the old
    // procedure run before it destroys it.
    HWND third = NewWindow();
    auto older = std::make_unique<Client>("older", ResponseDefaultBefore);
    Client newer("newer");
    MSubclass::AttachMessage(*older, third, kMsg);
    MSubclass::AttachMessage(newer, third, kMsg);
    g_onOldProc = [&](HWND, UINT msg) {
        if (msg == kMsg) older.reset();
    };
    g_calls.clear();
    SendMessage(third, kMsg, 0, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"newer", "old"}));
    EXPECT_EQ(older, nullptr);
}

TEST_F(MSubclassTest, EveryTableWriteIsTraced) {
    // A handle with a letter in hex shows the case of the digits.
    HWND h = hwnd;
    while (h.value < 10) h = NewWindow();
    std::vector<std::string> lines;
    MSubclass::SetTraceSink([&](const std::string& line) { lines.push_back(line); });
    Client a("A");
    MSubclass::AttachMessage(a, h, kMsg);
    MSubclass::DetachMessage(a, h, kMsg);

    const std::string H = UpperHex(static_cast<uint32_t>(h.value)), M = std::to_string(kMsg);
    const std::string id = UpperHex(static_cast<uint64_t>(a.Identity()));
    const std::string proc = UpperHex(static_cast<uint64_t>(OldAddress()));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Changed message count for " + H + " Message " + M + " to 1",
                         "Changed message class for " + H + " Message " + M + " Index 1 to " + id,
                         "Changed Window Proc for " + H + " to " + proc,
                         "Changed message count for " + H + " to 1",
                         "Changed message class for " + H + " Message " + M + " Index 1 to 0",
                         "Changed message count for " + H + " Message " + M + " to 0",
                         "Changed Window Proc for " + H + " to 0",
                         "Changed message count for " + H + " to 0",
                     }));
}

}  // namespace
