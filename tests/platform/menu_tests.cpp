// Popup menus and the default frame's menu bar: what the owner hears and in
// which order, keys and pointer with a sub-menu, WM_MENUCHAR answers,
// WM_CANCELMODE, message-filter hooks, owner-drawn items, placement at the
// screen's edges, the bar opened by click and keyboard, and what is drawn.
#include <cstdlib>
#include <functional>

#include "platform/gdi/SavePng.h"
#include "platform/gdi/ScopedSelect.h"
#include "platform/win/Host.h"
#include "platform/win/MenuBar.h"
#include "platform/win/MenuLook.h"
#include "platform/win/MenuTracker.h"
#include "platform/win/Menus.h"
#include "platform/win/PopupMenu.h"
#include "tests/platform/WinFixture.h"

namespace wintest {
namespace {

// The colours the menu look paints with; the drawing checks compare pixels against these exactly.
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kHighlight = RGB(10, 36, 106);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Command ids from 101 upward, one more per name; every id is nonzero, so a TPM_RETURNCMD result
// can be told apart from 0, which means nothing was chosen.
enum : UINT { kMaster = 101, kBlue, kUpdate, kDisabled, kExit, kCopy, kAbout, kOpen, kClose };

// Positions in the File menu.
enum { kSkinItem, kUpdateItem, kSeparatorItem, kDisabledItem, kExitItem };

// File: "&Skin" > {"Master" (radio, checked), "&Blue"}, "&Update..." with a
// shortcut, a separator, a grey "&Disabled", "E&xit".
HMENU FileMenu(HMENU* skinOut = nullptr) {
    // The Skin sub-menu is built first because its handle goes into the File item that opens it.
    HMENU skin = CreatePopupMenu();
    AppendMenu(skin, MF_STRING | MF_CHECKED, kMaster, "Master");
    MENUITEMINFO radio;
    radio.fMask = MIIM_FTYPE;
    radio.fType = MFT_RADIOCHECK;
    // Only the type is named in the mask, so the check mark set by AppendMenu stays; position 0 is
    // the Master item just appended.
    SetMenuItemInfo(skin, 0, TRUE, &radio);
    AppendMenu(skin, MF_STRING, kBlue, "&Blue");
    HMENU file = CreatePopupMenu();
    // For an MF_POPUP item the id argument carries the sub-menu's handle.
    AppendMenu(file, MF_POPUP, static_cast<UINT_PTR>(skin.value), "&Skin");
    AppendMenu(file, MF_STRING, kUpdate, "&Update...\tCtrl+U");
    AppendMenu(file, MF_SEPARATOR, 0, "");
    AppendMenu(file, MF_STRING | MF_GRAYED, kDisabled, "&Disabled");
    AppendMenu(file, MF_STRING, kExit, "E&xit");
    // Callers that need to check the sub-menu's highlight ask for its handle here.
    if (skinOut) *skinOut = skin;
    return file;
}

// Only queues the key down and up without pumping, so the running menu loop is the one that takes
// them.
void Press(int vk) {
    test::QueueKey(vk, true);
    test::QueueKey(vk, false);
}

// Text input, queued for the menu loop (TypeText would pump it past the loop).
void Type(const std::string& text) {
    // Queued as a text event rather than keys, which is how the access-key tests reach the loop's
    // character handling.
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = text;
    QueueInput(e);
}

void QueueClick(POINT p) {
    // The move comes first so the press and release land on p.
    test::QueueMouseMove(p.x, p.y);
    test::QueueMouseButton(test::Button::Left, true);
    test::QueueMouseButton(test::Button::Left, false);
}

POINT Centre(const RECT& r) {
    // Integer halves: {10, 20, 30, 41} gives (20, 30).
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The open drop-downs, outermost first.
std::vector<HWND> OpenMenus() {
    // Only visible windows of the menu class count, so a hidden drop-down is not taken for an open
    // one.
    std::vector<HWND> open;
    for (HWND h : GetChildWindows(nullptr))
        if (GetClassName(h) == "#32768" && IsWindowVisible(h)) open.push_back(h);
    // Order by handle value; the outermost-first order that callers index by level rests on this
    // sort.
    std::sort(open.begin(), open.end());
    return open;
}

const detail::PopupMenu& PopupOf(HWND menuWindow) {
    // The menu window's user data is read as a pointer to its PopupMenu; the reference is usable
    // only while that window exists.
    return *reinterpret_cast<const detail::PopupMenu*>(GetWindowLong(menuWindow, GWL_USERDATA));
}

RECT ItemOnScreen(int level, int item) {
    // Level indexes OpenMenus, so .at throws when fewer drop-downs are open; the item rectangle is
    // already in screen coordinates.
    return PopupOf(OpenMenus().at(static_cast<size_t>(level))).ItemRectOnScreen(item);
}

RECT WindowRectOf(HWND hwnd) {
    // Zeroed first, so a failed lookup gives an empty rectangle rather than garbage.
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// The highlighted item as the menu itself records it.
int HotItem(HMENU menu) {
    // Returns the first item with MFS_HILITE, or -1 when none is lit, which is also what a closed
    // menu should show.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFO info;
        info.fMask = MIIM_STATE;
        if (GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info) && (info.fState & MFS_HILITE))
            return i;
    }
    return -1;
}

// A pixel of a drop-down, in its window coordinates.
COLORREF MenuPixel(int level, int x, int y) {
    // Coordinates are relative to the drop-down's window, not the screen.
    return test::WindowPixel(OpenMenus().at(static_cast<size_t>(level)), x, y);
}

class MenuTest : public WinTest {
  protected:
    void TearDown() override {
        // The idle handler captures this fixture, so it is removed before the base teardown runs.
        test::SetIdleHandler(nullptr);
        WinTest::TearDown();
    }

    // Each step runs when the menu loop waits for input, and queues the
    // input the loop takes next (or looks at what is shown). When the steps
    // are done the loop is told no input can come, which closes the menu.
    void Script(std::vector<std::function<void()>> steps) {
        // Replaces any earlier script and restarts the count, so a loop may run one script per
        // iteration.
        steps_ = std::move(steps);
        ran_ = 0;
        test::SetIdleHandler([this] {
            // Returning false once every step has run is how the loop learns no more input can
            // come, and that closes the menu.
            if (ran_ >= steps_.size()) return false;
            // The count moves before the step runs, so a step that stops on a failed ASSERT is
            // still counted.
            steps_[ran_++]();
            return true;
        });
    }
    size_t StepsRan() const { return ran_; }
    size_t StepCount() const { return steps_.size(); }

    // A 400 x 300 window at (100, 100) with the bar File, Edit, Help.
    HWND BarWindow() {
        // Pumped after SetMenu so the frame is drawn with its bar before any test reads title
        // pixels.
        HWND w = TopLevel(100, 100, 400, 300);
        HMENU edit = CreatePopupMenu();
        AppendMenu(edit, MF_STRING, kCopy, "&Copy\tCtrl+C");
        HMENU help = CreatePopupMenu();
        AppendMenu(help, MF_STRING, kAbout, "&About");
        HMENU bar = CreateMenu();
        // File is the menu FileMenu builds, so the File position constants hold for
        // GetSubMenu(bar, 0).
        AppendMenu(bar, MF_POPUP, static_cast<UINT_PTR>(FileMenu().value), "&File");
        AppendMenu(bar, MF_POPUP, static_cast<UINT_PTR>(edit.value), "&Edit");
        AppendMenu(bar, MF_POPUP, static_cast<UINT_PTR>(help.value), "&Help");
        SetMenu(w, bar);
        PumpMessages();
        return w;
    }
    static RECT Title(HWND w, int index) {
        // TitleRects are relative to the window; adding the window's top-left gives the screen
        // point a pointer event needs.
        RECT r = detail::MenuBar::TitleRects(w).at(static_cast<size_t>(index));
        RECT window = WindowRectOf(w);
        OffsetRect(&r, window.left, window.top);
        return r;
    }
    // The title's top-left pixel in window coordinates, which the tests read as grey when pressed,
    // white when raised and the face colour when flat.
    static COLORREF TitleCorner(HWND w, int index) {
        RECT r = detail::MenuBar::TitleRects(w).at(static_cast<size_t>(index));
        return test::WindowPixel(w, r.left, r.top);
    }

  private:
    std::vector<std::function<void()>> steps_;
    size_t ran_ = 0;
};

// ---- Messages to the owner ---------------------------------------------

TEST_F(MenuTest, OneChoiceTellsTheOwnerInOrder) {
    struct {
        UINT flags;
        BOOL result;
        bool commandPosted;
    } cases[] = {{0, TRUE, true}, {TPM_RETURNCMD, static_cast<BOOL>(kClose), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        HWND owner = TopLevel();
        HMENU menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, kOpen, "&Open");
        AppendMenu(menu, MF_STRING, kClose, "&Close");
        Log().clear();
        // The first Down lights Open and the second Close; Enter then chooses Close.
        Script({[] { Press(VK_DOWN); }, [] { Press(VK_DOWN); }, [] { Press(VK_RETURN); }});
        BOOL result = TrackPopupMenuEx(menu, c.flags, 200, 200, owner, nullptr);
        // Delivers a posted WM_COMMAND before the log is read.
        PumpMessages();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(StepsRan(), 3u);

        // Three WM_MENUSELECTs: Open lit, Close lit, then the closing notice after the popup is
        // uninitialised.
        std::vector<UINT> expected = {WM_ENTERMENULOOP, WM_INITMENU,    WM_INITMENUPOPUP,
                                      WM_MENUSELECT,    WM_MENUSELECT,  WM_UNINITMENUPOPUP,
                                      WM_MENUSELECT,    WM_EXITMENULOOP};
        if (c.commandPosted) expected.push_back(WM_COMMAND);
        // The log is cut down to these kinds, so other traffic does not upset the order.
        EXPECT_EQ(Messages({WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT,
                            WM_UNINITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND}),
                  expected);
        std::vector<Seen> selects;
        for (const Seen& s : Log())
            if (s.msg == WM_MENUSELECT) selects.push_back(s);
        ASSERT_EQ(selects.size(), 3u);
        EXPECT_EQ(LOWORD(selects[1].wParam), kClose);
        EXPECT_EQ(HIWORD(selects[1].wParam), MF_HILITE);
        EXPECT_EQ(selects[1].lParam, menu.value);
        // A high word of 0xFFFF with a zero lParam marks the menu closing.
        EXPECT_EQ(HIWORD(selects[2].wParam), 0xFFFF);  // closed
        EXPECT_EQ(selects[2].lParam, 0);
        // TRUE for a popup tracked this way; the bar test expects FALSE.
        EXPECT_EQ(Last(WM_ENTERMENULOOP)->wParam, static_cast<WPARAM>(TRUE));
        EXPECT_EQ(Last(WM_INITMENU)->wParam, static_cast<WPARAM>(menu.value));
        EXPECT_EQ(Last(WM_INITMENUPOPUP)->wParam, static_cast<WPARAM>(menu.value));
        if (c.commandPosted) {
            EXPECT_EQ(Last(WM_COMMAND)->wParam, static_cast<WPARAM>(kClose));
            EXPECT_EQ(Last(WM_COMMAND)->lParam, 0);
        }
        EXPECT_TRUE(OpenMenus().empty());
        EXPECT_EQ(GetCapture(), HWND());
        // The highlight is a state of the menu's item, so it must be cleared when the loop ends.
        EXPECT_EQ(HotItem(menu), -1);  // MFS_HILITE goes with the menu
        DestroyWindow(owner);
        DestroyMenu(menu);
    }
}

// ---- Keyboard -----------------------------------------------------------

TEST_F(MenuTest, KeysMoveSkipOpenCloseAndChoose) {
    HWND owner = TopLevel();
    HMENU skin;
    HMENU file = FileMenu(&skin);
    struct Row {
        int vk;
        size_t levels;  // open after the key
        int hot;        // in the innermost one
    } rows[] = {
        // clang-format off
        {VK_DOWN, 1, kSkinItem},
        {VK_UP, 1, kExitItem},        // round the top
        {VK_DOWN, 1, kSkinItem},      // round the bottom
        {VK_DOWN, 1, kUpdateItem},
        {VK_DOWN, 1, kExitItem},      // past the separator and the grey item
        {VK_HOME, 1, kSkinItem},
        {VK_END, 1, kExitItem},
        {VK_HOME, 1, kSkinItem},
        {VK_RIGHT, 2, 0},             // into the sub-menu at its first item
        {VK_LEFT, 1, kSkinItem},      // and out
        {VK_RETURN, 2, 0},            // Enter opens it too
        {VK_ESCAPE, 1, kSkinItem},    // Escape closes one level
        {VK_RIGHT, 2, 0},
        {VK_DOWN, 2, 1},
        // clang-format on
    };
    std::vector<std::function<void()>> steps;
    // One step more than rows: step i checks what row i-1 left and presses row i's key, and the
    // last step checks the final row and presses Enter, which chooses Blue, lit by the last Down.
    for (size_t i = 0; i <= std::size(rows); ++i) {
        // i is copied and rows taken by reference; rows lives on because the whole loop runs
        // inside TrackPopupMenuEx below.
        steps.push_back([&, i] {
            if (i > 0) {
                const Row& done = rows[i - 1];
                SCOPED_TRACE(i - 1);
                EXPECT_EQ(OpenMenus().size(), done.levels);
                // Two open levels means the Skin sub-menu is innermost, so its highlight is the
                // one checked.
                EXPECT_EQ(HotItem(done.levels == 2 ? skin : file), done.hot);
            }
            Press(i < std::size(rows) ? rows[i].vk : VK_RETURN);
        });
    }
    Script(steps);
    Log().clear();
    EXPECT_EQ(TrackPopupMenuEx(file, TPM_RETURNCMD, 200, 200, owner, nullptr),
              static_cast<BOOL>(kBlue));
    EXPECT_EQ(StepsRan(), StepCount());

    // A sub-menu item is named by its position and flagged as a popup; the
    // sub-menu's WM_INITMENUPOPUP names the item that opened it.
    bool sawSkin = false;
    for (const Seen& s : Log()) {
        // A sub-menu item's WM_MENUSELECT gives its position in the low word, not a command.
        if (s.msg == WM_MENUSELECT && s.lParam == file.value && LOWORD(s.wParam) == kSkinItem) {
            EXPECT_TRUE(HIWORD(s.wParam) & MF_POPUP);
            sawSkin = true;
        }
        if (s.msg == WM_INITMENUPOPUP && s.wParam == static_cast<WPARAM>(skin.value)) {
            EXPECT_EQ(LOWORD(s.lParam), kSkinItem);
        }
    }
    EXPECT_TRUE(sawSkin);
}

TEST_F(MenuTest, AccessKeysAndTheOwnersMenuCharAnswer) {
    struct Case {
        const char* typed;
        LRESULT answer;  // to WM_MENUCHAR
        UINT chosen;
        size_t levelsAfter;  // when nothing was chosen
        int hotAfter;
    } cases[] = {
        {"x", 0, kExit, 0, -1},
        {"X", 0, kExit, 0, -1},         // either case
        {"s", 0, 0, 2, kSkinItem},      // a sub-menu's key opens it
        {"d", 0, 0, 1, kDisabledItem},  // a grey item's key only highlights it
        {"q", MAKELRESULT(kExitItem, MNC_EXECUTE), kExit, 0, -1},
        {"q", MAKELRESULT(kUpdateItem, MNC_SELECT), 0, 1, kUpdateItem},
        {"q", MAKELRESULT(0, MNC_CLOSE), 0, 0, -1},
        {"q", MNC_IGNORE, 0, 1, -1},
        {"q", MAKELRESULT(99, MNC_EXECUTE), 0, 1, -1},  // no such item
    };
    HWND owner = TopLevel();
    HMENU file = FileMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.answer));
        Override() = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_MENUCHAR) return c.answer;
            return std::nullopt;
        };
        // Only while a menu is still open does the loop wait again and run the checking step; a
        // choice or a close ends it after the typing step.
        bool stillOpen = c.chosen == 0 && c.levelsAfter > 0;
        Script({[&] { Type(c.typed); },
                [&] {
                    EXPECT_EQ(OpenMenus().size(), c.levelsAfter);
                    EXPECT_EQ(HotItem(file), c.hotAfter);
                }});
        Log().clear();
        EXPECT_EQ(TrackPopupMenuEx(file, TPM_RETURNCMD, 200, 200, owner, nullptr),
                  static_cast<BOOL>(c.chosen));
        EXPECT_EQ(StepsRan(), stillOpen ? 2u : 1u);
        // No item uses q as its access key, so only then is the owner asked with WM_MENUCHAR; its
        // answer's low word is a position and its high word the action.
        if (c.typed[0] == 'q') {
            const Seen* menuChar = Last(WM_MENUCHAR);
            ASSERT_NE(menuChar, nullptr);
            EXPECT_EQ(LOWORD(menuChar->wParam), 'q');
            // MF_POPUP because the menu being searched is a popup, not a bar.
            EXPECT_EQ(HIWORD(menuChar->wParam), MF_POPUP);
            EXPECT_EQ(menuChar->lParam, file.value);
        } else {
            EXPECT_EQ(Last(WM_MENUCHAR), nullptr);
        }
    }
}

// ---- Pointer ------------------------------------------------------------

TEST_F(MenuTest, PointerOpensSubMenuAfterARestAndChoosesByClick) {
    HWND owner = TopLevel();
    HMENU skin;
    HMENU file = FileMenu(&skin);
    Script({
        [] {
            test::QueueMouseMove(Centre(ItemOnScreen(0, kSkinItem)).x,
                                 Centre(ItemOnScreen(0, kSkinItem)).y);
        },
        [&] {
            // Highlighted at once; the sub-menu waits for the pointer to rest.
            EXPECT_EQ(HotItem(file), kSkinItem);
            // One millisecond short of the delay opens nothing; reaching exactly kShowDelayMs
            // opens the sub-menu.
            test::AdvanceClock(detail::MenuTracker::kShowDelayMs - 1);
            EXPECT_EQ(OpenMenus().size(), 1u);
            test::AdvanceClock(1);
            EXPECT_EQ(OpenMenus().size(), 2u);
            // A sub-menu opened by resting has no item lit until the pointer reaches one.
            EXPECT_EQ(HotItem(skin), -1);
            POINT blue = Centre(ItemOnScreen(1, 1));
            test::QueueMouseMove(blue.x, blue.y);
        },
        [&] {
            EXPECT_EQ(HotItem(skin), 1);
            EXPECT_EQ(HotItem(file), kSkinItem);  // the item that opened it stays lit
            // A click on a grey item chooses nothing, and closes the
            // sub-menu another item opened.
            QueueClick(Centre(ItemOnScreen(0, kDisabledItem)));
        },
        [&] {
            EXPECT_EQ(HotItem(file), kDisabledItem);
            EXPECT_EQ(OpenMenus().size(), 1u);
            // A click on a sub-menu item opens it without waiting.
            QueueClick(Centre(ItemOnScreen(0, kSkinItem)));
        },
        [&] {
            EXPECT_EQ(OpenMenus().size(), 2u);
            QueueClick(Centre(ItemOnScreen(1, 1)));
        },
    });
    EXPECT_EQ(TrackPopupMenuEx(file, TPM_RETURNCMD, 200, 200, owner, nullptr),
              static_cast<BOOL>(kBlue));
    EXPECT_EQ(StepsRan(), StepCount());
}

TEST_F(MenuTest, PressOutsideClosesTheMenuAndGoesNoFurther) {
    HWND owner = TopLevel(100, 100, 300, 200);
    HWND other = TopLevel(600, 400, 200, 200);
    SetActiveWindow(owner);
    HMENU file = FileMenu();
    // The click lands on the other window's client area, outside every drop-down.
    Script({[&] { QueueClick(test::ClientToScreenPoint(other, 50, 50)); }});
    Log().clear();
    // With plain flags, closing without a choice returns FALSE.
    EXPECT_EQ(TrackPopupMenuEx(file, 0, 200, 200, owner, nullptr), FALSE);
    PumpMessages();
    EXPECT_TRUE(OpenMenus().empty());
    // The press that closed the menu must not also reach the window under it.
    for (const Seen& s : Log()) EXPECT_FALSE(s.hwnd == other && s.msg == WM_LBUTTONDOWN);
    EXPECT_EQ(Last(WM_COMMAND), nullptr);
    EXPECT_EQ(GetActiveWindow(), owner);
}

// ---- The owner's other ways in ------------------------------------------

TEST_F(MenuTest, CancelModeSentOrPostedToTheOwnerClosesTheMenu) {
    for (bool post : {false, true}) {
        SCOPED_TRACE(post ? "posted" : "sent");
        HWND owner = TopLevel();
        HMENU file = FileMenu();
        Script({[] { Press(VK_DOWN); },
                [&] {
                    if (post)
                        PostMessage(owner, WM_CANCELMODE, 0, 0);
                    else
                        SendMessage(owner, WM_CANCELMODE, 0, 0);
                },
                [] { ADD_FAILURE() << "the menu stayed open"; }});
        Log().clear();
        // Both ways in must end the loop with nothing chosen and a WM_EXITMENULOOP to the owner.
        EXPECT_EQ(TrackPopupMenuEx(file, TPM_RETURNCMD, 200, 200, owner, nullptr), 0);
        EXPECT_TRUE(OpenMenus().empty());
        EXPECT_NE(Last(WM_EXITMENULOOP), nullptr);
        DestroyWindow(owner);
    }
}

TEST_F(MenuTest, MenuClosesWhenItsOwnerOrItsMenuGoes) {
    for (bool ownerGoes : {true, false}) {
        SCOPED_TRACE(ownerGoes ? "owner destroyed" : "menu destroyed");
        HWND owner = TopLevel();
        HMENU file = FileMenu();
        // A message the loop hands on destroys them, as a timer of the
        // program might.
        Override() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_USER) return std::nullopt;
            if (ownerGoes)
                DestroyWindow(hwnd);
            else
                DestroyMenu(file);
            return 0;
        };
        // Down lights Skin and Right opens its sub-menu, so two levels are open when the
        // destruction comes.
        Script({[] {
                    Press(VK_DOWN);
                    Press(VK_RIGHT);
                },
                [&] {
                    ASSERT_EQ(OpenMenus().size(), 2u);
                    PostMessage(owner, WM_USER, 0, 0);
                },
                [] { ADD_FAILURE() << "the menu stayed open"; }});
        EXPECT_EQ(TrackPopupMenuEx(file, TPM_RETURNCMD, 200, 200, owner, nullptr), 0);
        EXPECT_TRUE(OpenMenus().empty());
        // Capture must be released however the menu closed.
        EXPECT_EQ(GetCapture(), HWND());
        // In the menu-destroyed case the owner still exists and is removed here; in the other case
        // it destroyed itself.
        if (!ownerGoes) DestroyWindow(owner);
    }
}

// Global because the hook procedure is a plain function and gets no context of its own.
struct HookRecord {
    std::vector<int> codes;
    std::vector<MSG> mouse;
    HHOOK hook;
};
HookRecord g_hook;

// Swallows Down inside menus, lets everything else through.
LRESULT SwallowDown(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    g_hook.codes.push_back(code);
    if (code == MSGF_MENU && msg->message == WM_MOUSEMOVE) g_hook.mouse.push_back(*msg);
    if (code == MSGF_MENU && msg->message == WM_KEYDOWN &&
        msg->wParam == static_cast<WPARAM>(VK_DOWN))
        return 1;
    return CallNextHookEx(g_hook.hook, code, wParam, lParam);
}

TEST_F(MenuTest, MessageFilterHookSeesTheLoopAndMaySwallowAKey) {
    HWND owner = TopLevel();
    HMENU file = FileMenu();
    // Cleared before each use so records from an earlier run do not count.
    g_hook = {};
    // A message-filter hook for this thread only, which the menu loop calls with MSGF_MENU.
    g_hook.hook = SetWindowsHookEx(WH_MSGFILTER, SwallowDown, nullptr, GetCurrentThreadId());
    POINT over{};
    Script({[] { Press(VK_DOWN); },
            [&] {
                EXPECT_EQ(HotItem(file), -1);  // swallowed
                Press(VK_END);
            },
            [&] {
                EXPECT_EQ(HotItem(file), kExitItem);
                over = Centre(ItemOnScreen(0, kUpdateItem));
                test::QueueMouseMove(over.x, over.y);
            },
            [&] { EXPECT_EQ(HotItem(file), kUpdateItem); }});
    TrackPopupMenuEx(file, TPM_RETURNCMD, 200, 200, owner, nullptr);
    // Removed before the checks so a failed ASSERT below cannot leave the hook in place for later
    // tests.
    UnhookWindowsHookEx(g_hook.hook);
    EXPECT_EQ(StepsRan(), StepCount());
    EXPECT_FALSE(g_hook.codes.empty());
    // Every call the hook saw came from the menu loop.
    for (int code : g_hook.codes) EXPECT_EQ(code, MSGF_MENU);
    // Mouse messages in the loop carry the screen point in lParam and pt.
    ASSERT_FALSE(g_hook.mouse.empty());
    const MSG& move = g_hook.mouse.back();
    EXPECT_EQ(move.pt, over);
    EXPECT_EQ(GET_X_LPARAM(move.lParam), over.x);
    EXPECT_EQ(GET_Y_LPARAM(move.lParam), over.y);
}

// ---- Owner-drawn items ----------------------------------------------------

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner) {
    HWND owner = TopLevel();
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING | MF_CHECKED, kOpen, "&Open");
    AppendMenu(menu, MF_STRING | MF_GRAYED, kClose, "&Close");
    AppendMenu(menu, MF_STRING, kExit, "E&xit");  // stays a text item
    // The first two items, Open and Close, become owner-drawn with data 1000 and 1001; Exit stays
    // text, so its height comes from the menu look.
    for (UINT i = 0; i < 2; ++i) {
        MENUITEMINFO info;
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        info.fType = MFT_OWNERDRAW;
        info.dwItemData = 1000 + i;
        ASSERT_TRUE(SetMenuItemInfo(menu, i, TRUE, &info));
    }
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<bool> hiliteWhenDrawn;
    Override() = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measured.push_back(*mis);
            // The owner answers 80 x 24 for each measured item.
            mis->itemWidth = 80;
            mis->itemHeight = 24;
            return TRUE;
        }
        if (msg == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            drawn.push_back(*dis);
            // Owner-drawing code reads the item's state by its command.
            MENUITEMINFO info;
            info.fMask = MIIM_STATE;
            // FALSE looks the item up by command.
            GetMenuItemInfo(dis->hwndItem, dis->itemID, FALSE, &info);
            hiliteWhenDrawn.push_back((info.fState & MFS_HILITE) != 0);
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            FillRect(dis->hDC, &dis->rcItem, red);
            DeleteObject(red);
            return TRUE;
        }
        return std::nullopt;
    };
    // Searches from the newest end, so the latest drawing of the item is found.
    auto lastDrawnOf = [&](UINT id) -> const DRAWITEMSTRUCT* {
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
            if (it->itemID == id) return &*it;
        return nullptr;
    };
    // The owner's 80 pixels plus the mark column, less one.
    const int width = 80 + GetSystemMetrics(SM_CXMENUCHECK) - 1;  // the mark column is added
    const int b = detail::MenuLook::kPopupBorder;
    Script({[&] {
                ASSERT_EQ(measured.size(), 2u);
                EXPECT_EQ(measured[0].CtlType, ODT_MENU);
                EXPECT_EQ(measured[0].itemID, kOpen);
                EXPECT_EQ(measured[0].itemData, 1000);
                EXPECT_EQ(measured[1].itemData, 1001);
                RECT r = WindowRectOf(OpenMenus().at(0));
                EXPECT_EQ(r.Width(), width + 2 * b);
                // Two owner-drawn rows of 24, one text row, and a border on each side.
                EXPECT_EQ(r.Height(), 24 + 24 + detail::MenuLook::ItemHeight() + 2 * b);

                const DRAWITEMSTRUCT* open = lastDrawnOf(kOpen);
                const DRAWITEMSTRUCT* close = lastDrawnOf(kClose);
                ASSERT_TRUE(open && close);
                EXPECT_EQ(open->CtlType, ODT_MENU);
                EXPECT_EQ(open->hwndItem, menu);
                EXPECT_EQ(open->itemData, 1000);
                // Item rectangles are in the drop-down's window coordinates, starting inside the
                // border and stacked 24 apart.
                EXPECT_EQ(open->rcItem, (RECT{b, b, b + width, b + 24}));
                EXPECT_EQ(open->itemState, ODS_CHECKED);
                EXPECT_EQ(close->rcItem, (RECT{b, b + 24, b + width, b + 48}));
                EXPECT_TRUE(close->itemState & ODS_GRAYED);
                EXPECT_EQ(MenuPixel(0, b + 5, b + 5), RGB(255, 0, 0));  // what the owner drew shows
                Press(VK_DOWN);
            },
            [&] {
                const DRAWITEMSTRUCT* open = lastDrawnOf(kOpen);
                // After Down the first item is lit, so Open is redrawn both checked and selected.
                EXPECT_EQ(open->itemState, ODS_CHECKED | ODS_SELECTED);
                EXPECT_TRUE(hiliteWhenDrawn.back());
            }});
    TrackPopupMenuEx(menu, TPM_RETURNCMD, 200, 200, owner, nullptr);
    EXPECT_EQ(StepsRan(), StepCount());
}

// ---- Placement -------------------------------------------------------------

TEST_F(MenuTest, OpensBesideTheExcludedAreaAndTurnsAtScreenEdges) {
    HWND owner = TopLevel();
    HMENU file = FileMenu();
    // The size of a PopupMenu built but not shown gives w and h for the expected positions.
    SIZE size = detail::PopupMenu(file, owner).Size();
    const int w = size.cx, h = size.cy;
    const std::vector<RECT> one{{0, 0, 1024, 768}};
    const std::vector<RECT> sideBySide{{0, 0, 1024, 768}, {1024, 0, 2048, 768}};
    struct Case {
        const char* name;
        std::vector<RECT> screens;
        POINT at;
        UINT flags;
        RECT exclude;
        POINT expected;
    } cases[] = {
        // clang-format off
        {"below its title", one, {100, 120}, TPM_VERTICAL, {100, 100, 140, 120}, {100, 120}},
        {"above its title at the bottom", one, {100, 760}, TPM_VERTICAL, {100, 740, 140, 760}, {100, 740 - h}},
        {"slid left at the right edge", one, {1000, 120}, TPM_VERTICAL, {1000, 100, 1020, 120}, {1024 - w, 120}},
        {"beside, on the left at the edge", one, {1010, 300}, TPM_HORIZONTAL, {900, 300, 1010, 318}, {900 - w, 300}},
        {"round the point", one, {1000, 760}, 0, {}, {1000 - w, 760 - h}},
        {"aligned right and bottom", one, {500, 300}, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {}, {500 - w, 300 - h}},
        {"on the point's own screen", sideBySide, {1020, 100}, 0, {}, {1020 - w, 100}},
        {"on the second screen", sideBySide, {1030, 100}, 0, {}, {1030, 100}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SetScreens(c.screens);
        POINT shown{-1, -1};
        Script({[&] {
            RECT r = WindowRectOf(OpenMenus().at(0));
            shown = {r.left, r.top};
        }});
        TPMPARAMS params;
        params.rcExclude = c.exclude;
        TrackPopupMenuEx(file, c.flags | TPM_RETURNCMD, c.at.x, c.at.y, owner,
                         IsRectEmpty(&c.exclude) ? nullptr : &params);
        EXPECT_EQ(shown, c.expected);
    }

    // A sub-menu opens on the right of its item, or on the left when the
    // screen ends; either way overlapping the parent's border.
    test::SetScreens(one);
    const int b = detail::MenuLook::kPopupBorder;
    // At x = 100 there is room on the right; at 1024 - w - 5 the parent leaves five pixels, too
    // few for the sub-menu there.
    for (int x : {100, 1024 - w - 5}) {
        SCOPED_TRACE(x);
        RECT parent{}, sub{};
        Script({[] {
                    Press(VK_DOWN);
                    Press(VK_RIGHT);
                },
                [&] {
                    ASSERT_EQ(OpenMenus().size(), 2u);
                    parent = WindowRectOf(OpenMenus()[0]);
                    sub = WindowRectOf(OpenMenus()[1]);
                }});
        TrackPopupMenuEx(file, TPM_RETURNCMD, x, 100, owner, nullptr);
        // The sub-menu's top matches its parent's, so the first item of each sits side by side.
        EXPECT_EQ(sub.top, parent.top);  // first items side by side
        if (x == 100)
            EXPECT_EQ(sub.left, parent.right - b);
        else
            EXPECT_EQ(sub.right, parent.left + b);
    }
}

// ---- The default frame's menu bar -----------------------------------------

// A picture of several windows as they are on the screen, for looking at.
void Snapshot(const std::string& name, const std::vector<HWND>& windows) {
    // Nothing is drawn or saved unless the environment variable is set.
    if (!std::getenv("ZELTO_MENU_SNAPSHOTS")) return;
    RECT all{};
    for (HWND w : windows) {
        RECT r = WindowRectOf(w);
        // Grows the union from an empty rectangle to cover every window.
        UnionRect(&all, &all, &r);
    }
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(mem, all.Width(), all.Height());
    {
        ScopedSelect<HBITMAP> select(mem, bitmap);
        for (HWND w : windows) {
            RECT r = WindowRectOf(w);
            HDC dc = GetWindowDC(w);
            // Each window is copied at its offset from the union's top-left, so the windows keep
            // their places relative to one another.
            BitBlt(mem, r.left - all.left, r.top - all.top, r.Width(), r.Height(), dc, 0, 0,
                   SRCCOPY);
            ReleaseDC(w, dc);
        }
        SavePng(mem, "/tmp/menus-" + name + ".png");
    }
    // The scope above puts the old bitmap back before the DC and the bitmap are deleted.
    DeleteDC(mem);
    DeleteObject(bitmap);
}

TEST_F(MenuTest, BarTitleClickOpensUnderItAndThePointerMovesBetweenTitles) {
    HWND w = BarWindow();
    HMENU bar = GetMenu(w);
    Log().clear();
    Script({[&] {
                ASSERT_EQ(OpenMenus().size(), 1u);
                RECT menu = WindowRectOf(OpenMenus()[0]), file = Title(w, 0);
                EXPECT_EQ(menu.left, file.left);
                EXPECT_EQ(menu.top, file.bottom);
                EXPECT_EQ(TitleCorner(w, 0), kGrey);  // pressed: sunken
                // The drop-down shows the bar's first sub-menu, File.
                EXPECT_EQ(PopupOf(OpenMenus()[0]).Menu(), GetSubMenu(bar, 0));
                Press(VK_DOWN);
                Press(VK_RIGHT);
            },
            [&] {
                ASSERT_EQ(OpenMenus().size(), 2u);
                Snapshot("bar-submenu", {w, OpenMenus()[0], OpenMenus()[1]});
                POINT edit = Centre(Title(w, 1));
                test::QueueMouseMove(edit.x, edit.y);
            },
            [&] {
                // Over another title its drop-down replaces the open one, no click needed.
                ASSERT_EQ(OpenMenus().size(), 1u);
                EXPECT_EQ(PopupOf(OpenMenus()[0]).Menu(), GetSubMenu(bar, 1));
                EXPECT_EQ(WindowRectOf(OpenMenus()[0]).left, Title(w, 1).left);
                EXPECT_EQ(TitleCorner(w, 1), kGrey);
                EXPECT_EQ(TitleCorner(w, 0), kFace);
                // A second press on the open title closes its drop-down and ends the loop, so the
                // third step never runs.
                QueueClick(Centre(Title(w, 1)));  // a press on the open title closes it
            },
            [] { ADD_FAILURE() << "the menu stayed open"; }});
    POINT file = Centre(Title(w, 0));
    // The click starts the bar's menu loop, and the script steps run inside this call.
    test::Click(file.x, file.y);
    EXPECT_EQ(StepsRan(), 3u);
    EXPECT_TRUE(OpenMenus().empty());
    EXPECT_EQ(Last(WM_COMMAND), nullptr);
    EXPECT_EQ(Messages({WM_ENTERMENULOOP, WM_EXITMENULOOP}),
              (std::vector<UINT>{WM_ENTERMENULOOP, WM_EXITMENULOOP}));
    // FALSE for the bar; the popup test expects TRUE.
    EXPECT_EQ(Last(WM_ENTERMENULOOP)->wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(Last(WM_INITMENU)->wParam, static_cast<WPARAM>(bar.value));
    // The last popup initialised was Edit, the title at position 1.
    EXPECT_EQ(LOWORD(Last(WM_INITMENUPOPUP)->lParam), 1);  // the Edit title
}

TEST_F(MenuTest, AltLetterOpensATitleAndLeftRightMoveBetweenTitles) {
    HWND w = BarWindow();
    HMENU bar = GetMenu(w);
    auto openMenu = [] {
        // An empty handle unless exactly one drop-down is open.
        return OpenMenus().size() == 1 ? PopupOf(OpenMenus()[0]).Menu() : HMENU();
    };
    Script({[&] {
                EXPECT_EQ(openMenu(), GetSubMenu(bar, 0));
                EXPECT_EQ(HotItem(GetSubMenu(bar, 0)), kSkinItem);  // opened at its first item
                // A point well away from every menu, inside the default screen.
                test::QueueMouseMove(1000, 740);
            },
            [&] {
                // The pointer resting off the menus takes no highlight the keys gave.
                EXPECT_EQ(HotItem(GetSubMenu(bar, 0)), kSkinItem);
                Press(VK_DOWN);
                Press(VK_RIGHT);  // on an item without a sub-menu: the next title
            },
            [&] {
                EXPECT_EQ(openMenu(), GetSubMenu(bar, 1));
                EXPECT_EQ(HotItem(GetSubMenu(bar, 1)), 0);
                Press(VK_LEFT);
            },
            [&] {
                EXPECT_EQ(openMenu(), GetSubMenu(bar, 0));
                Press(VK_LEFT);  // from the first title round to the last
            },
            [&] {
                EXPECT_EQ(openMenu(), GetSubMenu(bar, 2));
                Press(VK_ESCAPE);  // back to the highlighted title
            },
            [&] {
                EXPECT_TRUE(OpenMenus().empty());
                EXPECT_EQ(TitleCorner(w, 2), kWhite);  // raised
                Press(VK_ESCAPE);
            },
            [] { ADD_FAILURE() << "the bar stayed in menu mode"; }});
    Log().clear();
    // Alt, then F with Alt held, opens the File title; the steps run inside these key calls.
    test::KeyDown(VK_MENU);
    test::Key('F');
    test::KeyUp(VK_MENU);  // after a letter, releasing Alt opens nothing
    // Six steps ran: the second Escape left menu mode, so the failing seventh step never ran.
    EXPECT_EQ(StepsRan(), 6u);
    // Moving between titles stayed in one menu loop.
    EXPECT_EQ(Messages({WM_ENTERMENULOOP}).size(), 1u);
    // Once menu mode ends no title is drawn raised.
    EXPECT_EQ(TitleCorner(w, 2), kFace);
}

TEST_F(MenuTest, AltOrF10AloneHighlightsTheFirstTitle) {
    struct {
        const char* name;
        std::function<void()> enter;
    } ways[] = {
        {"F10", [] { test::Key(VK_F10); }},
        {"Alt",
         [] {
             test::KeyDown(VK_MENU);
             test::KeyUp(VK_MENU);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        HWND w = BarWindow();
        HMENU bar = GetMenu(w);
        Script({[&] {
                    EXPECT_TRUE(OpenMenus().empty());
                    EXPECT_EQ(TitleCorner(w, 0), kWhite);
                    const Seen* select = Last(WM_MENUSELECT);
                    ASSERT_NE(select, nullptr);
                    EXPECT_EQ(LOWORD(select->wParam), 0);
                    EXPECT_TRUE(HIWORD(select->wParam) & MF_POPUP);
                    EXPECT_EQ(select->lParam, bar.value);
                    Press(VK_RIGHT);
                },
                [&] {
                    EXPECT_EQ(TitleCorner(w, 1), kWhite);
                    EXPECT_EQ(TitleCorner(w, 0), kFace);
                    // Down opens the lit Edit title at its first item, and the Enter after it
                    // chooses Copy.
                    Press(VK_DOWN);  // opens it at its first item
                },
                [&] {
                    ASSERT_EQ(OpenMenus().size(), 1u);
                    EXPECT_EQ(HotItem(GetSubMenu(bar, 1)), 0);
                    Press(VK_RETURN);
                }});
        Log().clear();
        way.enter();
        PumpMessages();
        EXPECT_EQ(StepsRan(), 3u);
        // The bar does not return commands, so the choice arrives as a posted WM_COMMAND carrying
        // kCopy.
        ASSERT_NE(Last(WM_COMMAND), nullptr);
        EXPECT_EQ(Last(WM_COMMAND)->wParam, static_cast<WPARAM>(kCopy));
        DestroyWindow(w);
    }
}

TEST_F(MenuTest, BarTitleLightsUnderThePointerUntilItLeaves) {
    HWND w = BarWindow();
    EXPECT_EQ(TitleCorner(w, 0), kFace);
    POINT file = Centre(Title(w, 0));
    test::MoveMouse(file.x, file.y);
    EXPECT_EQ(TitleCorner(w, 0), kWhite);
    // Into the client area: no frame message says the pointer left the bar.
    POINT inside = test::ClientToScreenPoint(w, 100, 100);
    test::MoveMouse(inside.x, inside.y);
    // The title is checked only after 50 ms of clock have passed.
    test::AdvanceClock(50);
    EXPECT_EQ(TitleCorner(w, 0), kFace);
}

// ---- Drawing ---------------------------------------------------------------

bool Dark(COLORREF c) {
    // Thresholds loose enough to take antialiased edges of text and marks.
    return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
}
bool Bright(COLORREF c) {
    return GetRValue(c) > 235 && GetGValue(c) > 235 && GetBValue(c) > 235;
}
bool GreyInk(COLORREF c) {
    // Red between 110 and 140 and equal to blue; green is not looked at.
    return GetRValue(c) <= 140 && GetRValue(c) >= 110 && GetRValue(c) == GetBValue(c);
}

// Whether any pixel of a screen rectangle of a window passes `test`.
bool Any(HWND window, const RECT& screenRect, bool (*test)(COLORREF)) {
    // The screen rectangle is turned into window coordinates and every pixel is tested, stopping
    // at the first match.
    RECT w = WindowRectOf(window);
    for (int y = screenRect.top; y < screenRect.bottom; ++y)
        for (int x = screenRect.left; x < screenRect.right; ++x)
            if (test(test::WindowPixel(window, x - w.left, y - w.top))) return true;
    return false;
}

TEST_F(MenuTest, DrawsHighlightMarksGreyTextAndSeparators) {
    HWND owner = TopLevel();
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING | MF_CHECKED, kOpen, "&Checked");
    AppendMenu(menu, MF_STRING | MF_CHECKED, kClose, "&Radio");
    MENUITEMINFO radio;
    radio.fMask = MIIM_FTYPE;
    radio.fType = MFT_RADIOCHECK;
    SetMenuItemInfo(menu, 1, TRUE, &radio);
    AppendMenu(menu, MF_SEPARATOR, 0, "");
    AppendMenu(menu, MF_STRING | MF_GRAYED, kDisabled, "&Grey");
    AppendMenu(menu, MF_STRING, kExit, "E&xit\tAlt+F4");
    using detail::MenuLook::kArrowColumn;
    using detail::MenuLook::kMarkColumn;
    // End lights the last item, Exit.
    Script(
        {[] { Press(VK_END); },
         [&] {
             HWND m = OpenMenus().at(0);
             RECT r = WindowRectOf(m);
             // A raised border.
             EXPECT_EQ(test::WindowPixel(m, 0, 0), kFace);
             EXPECT_EQ(test::WindowPixel(m, 1, 1), kWhite);
             // A dark outer line at the bottom right with a grey one inside it.
             EXPECT_EQ(test::WindowPixel(m, r.Width() - 1, r.Height() - 1), RGB(64, 64, 64));
             EXPECT_EQ(test::WindowPixel(m, r.Width() - 2, r.Height() - 2), kGrey);

             // The highlighted item: a bar of the highlight colour with
             // light text and a light shortcut at the right.
             RECT exit = ItemOnScreen(0, 4);
             EXPECT_EQ(test::WindowPixel(m, exit.right - r.left - 2, exit.top - r.top + 1),
                       kHighlight);
             EXPECT_TRUE(Any(
                 m, {exit.left + kMarkColumn, exit.top, exit.left + kMarkColumn + 20, exit.bottom},
                 Bright));
             EXPECT_TRUE(Any(
                 m,
                 {exit.right - kArrowColumn - 12, exit.top, exit.right - kArrowColumn, exit.bottom},
                 Bright));

             // Other items on the menu colour, with dark text and marks;
             // the check mark and the radio bullet differ.
             RECT checked = ItemOnScreen(0, 0), radioRow = ItemOnScreen(0, 1);
             EXPECT_EQ(test::WindowPixel(m, checked.right - r.left - 2, checked.top - r.top + 1),
                       kFace);
             EXPECT_TRUE(Any(m,
                             {checked.left + kMarkColumn, checked.top,
                              checked.left + kMarkColumn + 20, checked.bottom},
                             Dark));
             // The two rows' mark columns are compared pixel by pixel, so a check and a bullet
             // drawn alike would fail.
             std::vector<bool> check, bullet;
             for (int y = 0; y < checked.Height(); ++y)
                 for (int x = 0; x < kMarkColumn; ++x) {
                     check.push_back(Dark(
                         test::WindowPixel(m, checked.left - r.left + x, checked.top - r.top + y)));
                     bullet.push_back(Dark(test::WindowPixel(m, radioRow.left - r.left + x,
                                                             radioRow.top - r.top + y)));
                 }
             EXPECT_NE(std::count(check.begin(), check.end(), true), 0);
             EXPECT_NE(std::count(bullet.begin(), bullet.end(), true), 0);
             EXPECT_NE(check, bullet);
             RECT exitMark{exit.left, exit.top, exit.left + kMarkColumn, exit.bottom};
             // No bright pixel in Exit's mark column, even on the highlight bar.
             EXPECT_FALSE(Any(m, exitMark, Bright));  // no mark on an unchecked item

             // Grey text is etched: grey ink over a light copy, nothing dark.
             RECT grey = ItemOnScreen(0, 3);
             EXPECT_TRUE(Any(m, grey, GreyInk));
             EXPECT_TRUE(Any(m, grey, Bright));
             EXPECT_FALSE(Any(m, grey, Dark));

             // A separator is an etched line: a shadow row over a light one.
             RECT line = ItemOnScreen(0, 2);
             // The two-pixel separator line sits centred in its row: with a row 8 pixels high the
             // grey row is 3 below the top.
             int middle = line.top + (line.Height() - 2) / 2 - r.top, x = line.left - r.left + 10;
             EXPECT_EQ(test::WindowPixel(m, x, middle), kGrey);
             EXPECT_EQ(test::WindowPixel(m, x, middle + 1), kWhite);
             EXPECT_EQ(test::WindowPixel(m, x, middle - 1), kFace);
             Snapshot("marks", {m});
         }});
    TrackPopupMenuEx(menu, TPM_RETURNCMD, 200, 200, owner, nullptr);
    EXPECT_EQ(StepsRan(), StepCount());
    // Items 17-19 pixels high: one line of the 8-point menu font.
    EXPECT_GE(detail::MenuLook::ItemHeight(), 17);
    EXPECT_LE(detail::MenuLook::ItemHeight(), 19);
}

// ---- Menu items ------------------------------------------------------------

TEST_F(MenuTest, ItemInfoSetsOnlyWhatItsMaskNames) {
    HMENU skin;
    HMENU file = FileMenu(&skin);
    struct {
        UINT mask;
        UINT type;
        const char* text;
        UINT typeAfter;
        const char* textAfter;
    } cases[] = {
        {MIIM_FTYPE, MFT_OWNERDRAW, "ignored", MFT_OWNERDRAW, "&Update...\tCtrl+U"},
        {MIIM_STRING, MFT_OWNERDRAW, "&Check", MFT_STRING, "&Check"},
        {MIIM_TYPE, MFT_RADIOCHECK, "&Both", MFT_RADIOCHECK, "&Both"},
    };
    // Each case uses a fresh File menu, so one case's changes cannot reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        HMENU menu = FileMenu();
        MENUITEMINFO info;
        info.fMask = c.mask;
        info.fType = c.type;
        info.dwTypeData = c.text;
        // Set by command, kUpdate, and read back by position, kUpdateItem; the mask decides
        // whether type, text or both change.
        ASSERT_TRUE(SetMenuItemInfo(menu, kUpdate, FALSE, &info));
        MENUITEMINFO after;
        ASSERT_TRUE(GetMenuItemInfo(menu, kUpdateItem, TRUE, &after));
        EXPECT_EQ(after.fType, c.typeAfter);
        EXPECT_EQ(after.dwTypeData, c.textAfter);
        EXPECT_EQ(after.wID, kUpdate);
    }

    // State, id, data and sub-menu, read back by position and by command;
    // an item that opens a sub-menu answers to its sub-menu's handle.
    MENUITEMINFO info;
    info.fMask = MIIM_STATE | MIIM_DATA;
    info.fState = MFS_CHECKED | MFS_GRAYED;
    info.dwItemData = 77;
    ASSERT_TRUE(SetMenuItemInfo(file, kExit, FALSE, &info));
    MENUITEMINFO exit;
    ASSERT_TRUE(GetMenuItemInfo(file, kExitItem, TRUE, &exit));
    EXPECT_EQ(exit.fState, MFS_CHECKED | MFS_GRAYED);
    EXPECT_EQ(exit.dwItemData, 77);
    MENUITEMINFO skinItem;
    // An item that opens a sub-menu is found by command through the sub-menu's handle.
    ASSERT_TRUE(GetMenuItemInfo(file, static_cast<UINT>(skin.value), FALSE, &skinItem));
    EXPECT_EQ(skinItem.hSubMenu, skin);
    EXPECT_EQ(skinItem.dwTypeData, "&Skin");
    // A sub-menu item has no command, so its id reads as all bits set.
    EXPECT_EQ(GetMenuItemID(file, kSkinItem), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(file, kExitItem), kExit);
    EXPECT_EQ(GetSubMenu(file, kSkinItem), skin);
    EXPECT_EQ(GetMenuItemCount(file), 5);
    // A menu cannot hold itself, however far down.
    EXPECT_FALSE(AppendMenu(skin, MF_POPUP, static_cast<UINT_PTR>(file.value), "Loop"));
    MENUITEMINFO loop;
    loop.fMask = MIIM_SUBMENU;
    loop.hSubMenu = file;
    EXPECT_FALSE(SetMenuItemInfo(skin, 0, TRUE, &loop));
    // No item has command 9999.
    EXPECT_FALSE(GetMenuItemInfo(file, 9999, FALSE, &loop));
    // Commands inside sub-menus are found by command too.
    EXPECT_EQ(CheckMenuItem(file, kBlue, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    // Position 1 of Skin is Blue, just checked, so unchecking it returns MF_CHECKED.
    EXPECT_EQ(CheckMenuItem(skin, 1, MF_BYPOSITION | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
}

}  // namespace
}  // namespace wintest
