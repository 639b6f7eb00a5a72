// cFlatControl on real windows: frames and buttons pixel by pixel in every
// mode and style, hot tracking by pointer moves and the test clock, focus,
// the open list, right-to-left buttons, frames around text boxes, the attach
// error, and routes that leave the windows clean.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/cFlatControl.h"
#include "platform/forms/Form.h"
#include "platform/gdi/Gdi.h"
#include "platform/host/testdriver/TestDriver.h"
#include "platform/shell/ErrObject.h"
#include "platform/win/Win.h"

namespace {

using namespace plat;

constexpr UINT kGetDroppedState = 0x157;
constexpr WORD kCloseUp = 8;
constexpr WORD kSelChange = 1;
constexpr DWORD kDropDown = 0x2;      // combo with an edit child
constexpr DWORD kDropDownList = 0x3;  // combo without one

constexpr COLORREF kWhite = RGB(255, 255, 255);  // window, button highlight
constexpr COLORREF kHighlight = RGB(10, 36, 106);
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kHot = RGB(188, 195, 214);
constexpr COLORREF kPressed = RGB(139, 151, 184);
constexpr COLORREF kOwnPaint = RGB(255, 0, 255);  // whatever the control paints itself

// A windowed control that stands in for the real ones: it fills its client
// area with kOwnPaint, answers CB_GETDROPPEDSTATE from a flag, tells its
// parent when its list closes, and counts the timer ticks it receives.
class FakeControl : public WindowedControl {
  public:
    FakeControl(Container* parent, std::string name, std::string type = "ComboBox",
                DWORD style = kDropDownList, DWORD exStyle = 0)
        : WindowedControl(parent, std::move(type), std::move(name), style, exStyle) {}

    void Drop() {
        dropped = true;
        InvalidateRect(hWnd(), nullptr, TRUE);
    }
    void CloseUp(HWND from = nullptr) {
        dropped = false;
        Notify(kCloseUp, from ? from : hWnd());
    }
    void Notify(WORD code, HWND from) {
        SendMessage(GetParent(hWnd()), WM_COMMAND, MAKEWPARAM(0, code), ToLParam(from));
    }

    bool dropped = false;
    std::map<WPARAM, int> ticks;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        switch (msg) {
            case kGetDroppedState:
                return dropped ? 1 : 0;
            case WM_TIMER:
                ++ticks[wParam];
                return 0;
            case WM_ERASEBKGND:
                return 1;
            case WM_PAINT: {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(hWnd(), &ps);
                RECT r;
                GetClientRect(hWnd(), &r);
                HBRUSH brush = CreateSolidBrush(kOwnPaint);
                FillRect(dc, &r, brush);
                DeleteObject(brush);
                EndPaint(hWnd(), &ps);
                return 0;
            }
            default:
                return WindowedControl::HandleMessage(msg, wParam, lParam);
        }
    }
};

struct Px {
    int x, y;
    COLORREF colour;
};

class FlatControl : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetPlatform();
        NewForm();
    }
    void TearDown() override {
        form.reset();
        test::ResetPlatform();
    }

    // A control of 100 x 21 pixels at (10, 10) in the form's client area, the
    // next ones 30 pixels lower each.
    FakeControl& Add(std::string type = "ComboBox", DWORD style = kDropDownList,
                     DWORD exStyle = 0) {
        auto& c = form->Add<FakeControl>("ctl" + std::to_string(++count), std::move(type), style,
                                         exStyle);
        c.Move(150, 150 + 450 * (count - 1), 1500, 315);
        Settle();
        return c;
    }

    // A fresh form, so that cases of a table do not see each other's controls.
    void NewForm() {
        form = std::make_unique<Form>("frmTest");
        form->Move(0, 0, 3000, 2000);
        form->Show();
        count = 0;
        Settle();
    }
    static void Settle() { PumpMessages(); }
    static void Repaint(HWND hwnd) {
        InvalidateRect(hwnd, nullptr, TRUE);
        Settle();
    }
    static void ExpectPixels(HWND hwnd, const std::vector<Px>& expected) {
        Settle();
        for (const Px& p : expected)
            EXPECT_EQ(test::ClientPixel(hwnd, p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
    }
    static POINT Centre(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void PointAt(HWND hwnd) {
        const POINT p = Centre(hwnd);
        test::MoveMouse(p.x, p.y);
    }
    void PointAway() {
        const POINT p = test::ClientToScreenPoint(form->hWnd(), 150, 100);
        test::MoveMouse(p.x, p.y);
    }

    std::unique_ptr<Form> form;
    int count = 0;
};

// The normal look of an enabled flat combo: white frames, a face-coloured
// button with a white separator and a black arrow.
const std::vector<Px> kFlatNormal = {
    {0, 0, kWhite},  {99, 20, kWhite}, {1, 1, kWhite},     {90, 5, kFace},
    {83, 5, kWhite}, {82, 5, kWhite},  {81, 5, kOwnPaint}, {89, 9, kBlack},
    {93, 9, kBlack}, {94, 9, kFace},   {91, 11, kBlack},   {90, 11, kFace},
};
// Hot or focused: highlight frame and separator, the hot tint.
const std::vector<Px> kFlatHot = {
    {0, 0, kHighlight},  {99, 20, kHighlight}, {1, 1, kWhite},     {90, 5, kHot},
    {83, 5, kHighlight}, {82, 5, kWhite},      {81, 5, kOwnPaint}, {91, 11, kBlack},
};

TEST_F(FlatControl, HotTrackingFollowsThePointerAndTheClock) {
    FakeControl& combo = Add();
    cFlatControl flat;
    flat.Attach(combo);
    // Nobody has the focus: a list without an edit child must still track.
    SetFocus(nullptr);
    Repaint(combo.hWnd());
    ExpectPixels(combo.hWnd(), kFlatNormal);

    PointAt(combo.hWnd());
    EXPECT_TRUE(flat.MouseOver());
    ExpectPixels(combo.hWnd(), kFlatHot);

    // While the pointer stays, the 10 ms timer finds it inside and keeps the
    // look, through a repaint of the control too.
    test::AdvanceClock(20);
    EXPECT_EQ(combo.ticks[1], 2);
    Repaint(combo.hWnd());
    ExpectPixels(combo.hWnd(), kFlatHot);
    EXPECT_TRUE(flat.MouseOver());

    // Leaving: the next tick restores the normal look and stops the timer.
    PointAway();
    ExpectPixels(combo.hWnd(), kFlatHot);
    test::AdvanceClock(9);
    EXPECT_TRUE(flat.MouseOver());
    test::AdvanceClock(1);
    EXPECT_FALSE(flat.MouseOver());
    ExpectPixels(combo.hWnd(), kFlatNormal);
    const int ticks = combo.ticks[1];
    test::AdvanceClock(100);
    EXPECT_EQ(combo.ticks[1], ticks);

    // Coming back starts it all again.
    PointAt(combo.hWnd());
    ExpectPixels(combo.hWnd(), kFlatHot);
    test::AdvanceClock(10);
    EXPECT_EQ(combo.ticks[1], ticks + 1);
}

TEST_F(FlatControl, FocusKeepsTheHighlightAndStopsHoverTracking) {
    FakeControl& combo = Add();
    FakeControl& other = Add("TextBox", 0);
    cFlatControl flat;
    flat.Attach(combo);
    SetFocus(nullptr);

    PointAt(combo.hWnd());
    ASSERT_TRUE(flat.MouseOver());
    combo.SetFocus();
    EXPECT_FALSE(flat.MouseOver());
    ExpectPixels(combo.hWnd(), kFlatHot);
    const int ticks = combo.ticks[1];
    test::AdvanceClock(50);
    EXPECT_EQ(combo.ticks[1], ticks);

    // A focused list stays highlighted whatever the pointer does.
    PointAway();
    PointAt(combo.hWnd());
    test::AdvanceClock(30);
    EXPECT_FALSE(flat.MouseOver());
    Repaint(combo.hWnd());
    ExpectPixels(combo.hWnd(), kFlatHot);

    other.SetFocus();
    ExpectPixels(combo.hWnd(), kFlatNormal);
    Repaint(combo.hWnd());
    ExpectPixels(combo.hWnd(), kFlatNormal);
}

TEST_F(FlatControl, AnOpenListIsPressedUntilItClosesUp) {
    FakeControl& combo = Add();
    FakeControl& neighbour = Add();
    cFlatControl flat;
    flat.Attach(combo);
    EXPECT_FALSE(flat.DroppedDown());

    std::vector<Px> pressed = kFlatHot;
    pressed[3] = {90, 5, kPressed};

    struct {
        bool focused;
        std::vector<Px> afterCloseUp;
    } cases[] = {{true, kFlatHot}, {false, kFlatNormal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focused ? "focused" : "without focus");
        if (c.focused)
            combo.SetFocus();
        else
            SetFocus(nullptr);
        combo.Drop();
        EXPECT_TRUE(flat.DroppedDown());
        ExpectPixels(combo.hWnd(), pressed);

        // The pointer over an open list starts no hover tracking.
        PointAt(combo.hWnd());
        EXPECT_FALSE(flat.MouseOver());

        // Another list closing, or another notification, changes nothing.
        neighbour.CloseUp();
        combo.Notify(kSelChange, combo.hWnd());
        ExpectPixels(combo.hWnd(), pressed);

        combo.CloseUp();
        EXPECT_FALSE(flat.DroppedDown());
        ExpectPixels(combo.hWnd(), c.afterCloseUp);
        PointAway();
    }
}

// Every mode in both styles, enabled and disabled, pixel by pixel: outer and
// inner frame, button face, separator or button edges, arrow.
TEST_F(FlatControl, FramesAndButtonInEveryModeAndStyle) {
    enum class State { Normal, Focused, Dropped, Disabled };
    std::vector<Px> flatPressed = kFlatHot;
    flatPressed[3] = {90, 5, kPressed};
    struct {
        const char* name;
        int32_t flatStyle;
        State state;
        std::vector<Px> pixels;
    } cases[] = {
        {"flat normal", 1, State::Normal, kFlatNormal},
        {"flat focused", 1, State::Focused, kFlatHot},
        {"flat dropped", 1, State::Dropped, flatPressed},
        {"flat disabled",
         1,
         State::Disabled,
         {{0, 0, kShadow},
          {99, 20, kShadow},
          {1, 1, kFace},
          {98, 10, kFace},
          {82, 5, kFace},
          {81, 5, kOwnPaint},
          {88, 9, kShadow},
          {92, 9, kShadow},
          {93, 9, kFace},
          {90, 11, kShadow},
          {89, 11, kFace}}},
        // Three-dimensional: the control's own button face stays, only its
        // edges are redrawn.
        {"3D normal",
         0,
         State::Normal,
         {{0, 0, kFace},
          {99, 20, kFace},
          {1, 1, kFace},
          {82, 10, kWhite},
          {83, 10, kWhite},
          {84, 10, kOwnPaint},
          {96, 10, kWhite},
          {97, 10, kFace},
          {90, 2, kWhite},
          {90, 3, kFace},
          {90, 18, kWhite},
          {90, 10, kOwnPaint}}},
        {"3D focused",
         0,
         State::Focused,
         {{0, 0, kShadow},
          {99, 20, kWhite},
          {1, 1, kFace},
          {82, 10, kFace},
          {83, 10, kWhite},
          {84, 10, kOwnPaint},
          {96, 10, kFace},
          {97, 10, kShadow},
          {90, 2, kWhite},
          {90, 18, kShadow}}},
        {"3D dropped",
         0,
         State::Dropped,
         {{0, 0, kShadow},
          {99, 20, kWhite},
          {1, 1, kFace},
          {82, 10, kFace},
          {83, 10, kShadow},
          {84, 10, kOwnPaint},
          {97, 10, kWhite},
          {90, 2, kShadow},
          {90, 18, kWhite}}},
        {"3D disabled",
         0,
         State::Disabled,
         {{0, 0, kFace},
          {99, 20, kFace},
          {1, 1, kWhite},
          {82, 10, kFace},
          {83, 10, kFace},
          {84, 10, kOwnPaint},
          {96, 10, kFace},
          {97, 10, kFace}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewForm();
        FakeControl& combo = Add();
        cFlatControl flat;
        EXPECT_EQ(flat.FlatStyle(), 1);
        flat.FlatStyle(c.flatStyle);
        flat.Attach(combo);
        SetFocus(nullptr);
        if (c.state == State::Focused || c.state == State::Dropped) combo.SetFocus();
        if (c.state == State::Dropped) combo.Drop();
        if (c.state == State::Disabled) combo.SetEnabled(false);
        // The frames are drawn after the control's own painting.
        Repaint(combo.hWnd());
        ExpectPixels(combo.hWnd(), c.pixels);
    }
}

TEST_F(FlatControl, RightToLeftCombosGetTheButtonAtTheLeftEdge) {
    struct {
        const char* name;
        DWORD exStyle;
        int32_t flatStyle;
        std::vector<Px> pixels;
    } cases[] = {
        {"left to right",
         0,
         1,
         {{90, 5, kHot}, {83, 5, kHighlight}, {82, 5, kWhite}, {8, 5, kOwnPaint}}},
        // The button spans from the frame to x = 16, its separator lies at
        // 16 and the white line one pixel further towards the text.
        {"right-aligned",
         0x1000,
         1,
         {{1, 5, kHot},
          {15, 5, kHot},
          {16, 5, kHighlight},
          {17, 5, kWhite},
          {18, 5, kOwnPaint},
          {90, 5, kOwnPaint},
          {6, 9, kBlack},
          {10, 9, kBlack},
          {8, 11, kBlack},
          {7, 11, kHot},
          {0, 0, kHighlight},
          {99, 20, kHighlight}}},
        {"left scroll bar",
         0x4000,
         1,
         {{1, 5, kHot}, {16, 5, kHighlight}, {17, 5, kWhite}, {90, 5, kOwnPaint}}},
        {"3D right-aligned",
         0x1000,
         0,
         {{2, 10, kFace},
          {3, 10, kWhite},
          {4, 10, kOwnPaint},
          {14, 10, kFace},
          {15, 10, kShadow},
          {16, 10, kOwnPaint},
          {84, 10, kOwnPaint}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewForm();
        FakeControl& combo = Add("ComboBox", kDropDownList, c.exStyle);
        cFlatControl flat;
        flat.FlatStyle(c.flatStyle);
        flat.Attach(combo);
        combo.SetFocus();
        Repaint(combo.hWnd());
        ExpectPixels(combo.hWnd(), c.pixels);
    }
}

// Text boxes and other controls without a drop-down style shrink by 2 pixels
// on every side and get their frames drawn around them on the parent.
TEST_F(FlatControl, TextBoxesShrinkAndAreFramedOnTheParent) {
    struct {
        const char* type;
        int32_t flatStyle;
        bool focused, enabled;
        COLORREF outerTopLeft, outerBottomRight, inner;
    } cases[] = {
        {"TextBox", 1, false, true, kWhite, kWhite, kWhite},
        {"TextBox", 1, true, true, kHighlight, kHighlight, kWhite},
        {"TextBox", 1, false, false, kShadow, kShadow, kFace},
        {"TextBox", 0, true, true, kShadow, kWhite, kFace},
        {"TextBox", 0, false, false, kFace, kFace, kWhite},
        {"PictureBox", 1, false, true, kFace, kFace, kFace},
        {"PictureBox", 1, true, true, kHighlight, kHighlight, kFace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " flat " << c.flatStyle << " focused "
                                        << c.focused << " enabled " << c.enabled);
        NewForm();
        FakeControl& box = Add(c.type, 0);
        cFlatControl flat;
        flat.FlatStyle(c.flatStyle);
        flat.Attach(box);
        EXPECT_EQ(box.Left(), 180);
        EXPECT_EQ(box.Top(), 180);
        EXPECT_EQ(box.Width(), 1440);
        EXPECT_EQ(box.Height(), 255);
        EXPECT_FALSE(flat.DroppedDown());
        RECT r = box.PixelRect();
        EXPECT_EQ(r, (RECT{12, 12, 108, 29}));

        SetFocus(nullptr);
        if (c.focused) box.SetFocus();
        if (!c.enabled) box.SetEnabled(false);
        Repaint(box.hWnd());
        const HWND parent = form->hWnd();
        ExpectPixels(parent, {{10, 10, c.outerTopLeft},
                              {109, 10, c.outerBottomRight},
                              {109, 30, c.outerBottomRight},
                              {10, 30, c.outerTopLeft},
                              {11, 11, c.inner},
                              {108, 29, c.inner},
                              {12, 12, kOwnPaint},
                              {107, 28, kOwnPaint},
                              {9, 9, kFace}});
    }
}

TEST_F(FlatControl, AControlWithoutAWindowIsRefusedAndReleasesThePreviousOne) {
    FakeControl& combo = Add();
    cFlatControl flat;
    flat.Attach(combo);
    ASSERT_TRUE(flat.IsHooked());

    Control windowless(form.get(), "Label", "lblNoWindow");
    try {
        flat.Attach(windowless);
        ADD_FAILURE() << "a windowless control was accepted";
    } catch (const ErrObject& e) {
        EXPECT_EQ(static_cast<uint32_t>(e.Number()), 0x80040419u);
        EXPECT_EQ(e.Number(), -2147220455);
        EXPECT_EQ(e.Source(), "ZeltoTask.cFlatControl");
        EXPECT_EQ(e.Description(),
                  "Incorrect control type passed to 'Attach' parameter - must be a control with a "
                  "hWnd property.");
    }
    EXPECT_FALSE(flat.IsHooked());
    EXPECT_FALSE(flat.WindowHandle());
    EXPECT_TRUE(EnumProps(combo.hWnd()).empty());
    EXPECT_TRUE(EnumProps(form->hWnd()).empty());
    EXPECT_FALSE(flat.DroppedDown());
}

// The type name decides which window is drawn, which window hears the list
// close, and whether the control shrinks to make room for an outside frame.
TEST_F(FlatControl, TheTypeNameDecidesWhatIsDrawnAndWhoHearsTheListClose) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ComboBox";
    ASSERT_TRUE(RegisterClass(wc));
    enum class Drawn { Self, Inner, Nothing };
    enum class Hears { Parent, Self, Nobody };
    struct {
        const char* type;
        DWORD style;
        bool innerCombo;
        Drawn drawn;
        Hears hears;
        bool shrinks;
    } cases[] = {
        {"ComboBox", kDropDownList, false, Drawn::Self, Hears::Parent, false},
        {"ComboBox", 0, false, Drawn::Self, Hears::Parent, false},
        {"ImageCombo", 0, true, Drawn::Inner, Hears::Self, false},
        {"ImageCombo", 0, false, Drawn::Nothing, Hears::Nobody, false},
        {"OwnerDrawComboList", 0, false, Drawn::Self, Hears::Self, false},
        {"TextBox", kDropDown, false, Drawn::Self, Hears::Nobody, true},
        {"ListBox", kDropDownList, false, Drawn::Self, Hears::Parent, false},
        {"ListBox", 0, false, Drawn::Self, Hears::Nobody, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " style " << c.style);
        NewForm();
        FakeControl& control = Add(c.type, c.style);
        HWND inner;
        if (c.innerCombo)
            inner = CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 21,
                                   control.hWnd(), nullptr, nullptr, nullptr);
        cFlatControl flat;
        flat.Attach(control);

        const HWND drawn = c.drawn == Drawn::Self    ? control.hWnd()
                           : c.drawn == Drawn::Inner ? inner
                                                     : HWND();
        EXPECT_EQ(flat.WindowHandle(), drawn);
        EXPECT_EQ(flat.IsHooked(), c.drawn != Drawn::Nothing);
        if (drawn) {
            EXPECT_EQ(GetProp(drawn, "C15#" + std::to_string(drawn.value)), 1);
        }
        const HWND hears = c.hears == Hears::Parent ? form->hWnd()
                           : c.hears == Hears::Self ? control.hWnd()
                                                    : HWND();
        for (HWND w : {form->hWnd(), control.hWnd()})
            EXPECT_EQ(GetProp(w, "C273#" + std::to_string(w.value)), w == hears ? 1 : 0);
        EXPECT_EQ(control.Width(), c.shrinks ? 1440 : 1500);
        EXPECT_EQ(control.Left(), c.shrinks ? 180 : 150);
    }
}

// The object may outlive the control it is attached to, even while it
// tracks the pointer, and move on to another control afterwards.
TEST_F(FlatControl, OutlivingTheControlIsHarmless) {
    auto flat = std::make_unique<cFlatControl>();
    FakeControl& combo = Add();
    flat->Attach(combo);
    SetFocus(nullptr);
    PointAt(combo.hWnd());
    ASSERT_TRUE(flat->MouseOver());
    form.reset();
    test::AdvanceClock(30);
    EXPECT_FALSE(flat->DroppedDown());

    NewForm();
    FakeControl& next = Add();
    flat->Attach(next);
    EXPECT_EQ(flat->WindowHandle(), next.hWnd());
    EXPECT_FALSE(flat->MouseOver());
    EXPECT_FALSE(EnumProps(next.hWnd()).empty());
    flat.reset();
    EXPECT_TRUE(EnumProps(next.hWnd()).empty());
    EXPECT_TRUE(EnumProps(form->hWnd()).empty());
}

// The routes installed, by window and message, and nothing left behind when
// the object moves to another control or goes away.
TEST_F(FlatControl, RoutesCoverTheControlItsEditAndItsParentAndVanishCleanly) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "FakeEdit";
    ASSERT_TRUE(RegisterClass(wc));
    FakeControl& list = Add();
    FakeControl& editable = Add("ComboBox", kDropDown);
    const HWND edit = CreateWindowEx(0, "FakeEdit", "", WS_CHILD | WS_VISIBLE, 2, 2, 78, 17,
                                     editable.hWnd(), nullptr, nullptr, nullptr);
    Settle();
    auto clients = [](HWND hwnd, UINT msg) {
        return GetProp(hwnd, "C" + std::to_string(msg) + "#" + std::to_string(hwnd.value));
    };
    const UINT all[] = {WM_PAINT,     WM_MOUSEACTIVATE, WM_SETFOCUS, WM_KILLFOCUS,
                        WM_MOUSEMOVE, WM_TIMER,         WM_COMMAND};

    {
        cFlatControl flat;
        flat.Attach(list);
        EXPECT_EQ(flat.NotifyParentHandle(), form->hWnd());
        EXPECT_FALSE(flat.EditHandle());
        for (UINT msg : all) EXPECT_EQ(clients(list.hWnd(), msg), msg == WM_COMMAND ? 0 : 1) << msg;
        EXPECT_EQ(clients(form->hWnd(), WM_COMMAND), 1);

        // Attaching again removes every route of the first control.
        flat.Attach(editable);
        EXPECT_TRUE(EnumProps(list.hWnd()).empty());
        EXPECT_EQ(flat.EditHandle(), edit);
        for (UINT msg : all) {
            EXPECT_EQ(clients(editable.hWnd(), msg), msg == WM_COMMAND ? 0 : 1) << msg;
            const bool onEdit = msg == WM_MOUSEACTIVATE || msg == WM_SETFOCUS ||
                                msg == WM_KILLFOCUS || msg == WM_MOUSEMOVE;
            EXPECT_EQ(clients(edit, msg), onEdit ? 1 : 0) << msg;
        }
        EXPECT_EQ(clients(form->hWnd(), WM_COMMAND), 1);
        // The edit child was asked to repaint.
        RECT update;
        EXPECT_TRUE(GetUpdateRect(edit, &update, FALSE));
        Settle();

        // Focus in the edit child lights the combo.
        SetFocus(edit);
        ExpectPixels(editable.hWnd(), {{0, 0, kHighlight}, {90, 5, kHot}});
        SetFocus(nullptr);
        ExpectPixels(editable.hWnd(), {{0, 0, kWhite}, {90, 5, kFace}});

        // Destroyed while the pointer is over it: its timer goes too.
        PointAt(editable.hWnd());
        ASSERT_TRUE(flat.MouseOver());
    }
    for (HWND hwnd : {list.hWnd(), editable.hWnd(), edit, form->hWnd()})
        EXPECT_TRUE(EnumProps(hwnd).empty()) << hwnd.value;
    const int ticks = editable.ticks[1];
    test::AdvanceClock(50);
    EXPECT_EQ(editable.ticks[1], ticks);
}

// A route that cannot be installed, at any point, fails the attach and
// leaves no route anywhere.
TEST_F(FlatControl, AFailedRouteUndoesTheWholeAttach) {
    FakeControl& combo = Add();
    // The combo's six messages take 14 new properties; the form's WM_COMMAND
    // route takes 4 more.
    for (int writes : {0, 1, 6, 13, 14, 17}) {
        SCOPED_TRACE(writes);
        cFlatControl flat;
        test::FailPropWritesAfter(writes);
        EXPECT_THROW(flat.Attach(combo), ErrObject);
        test::FailPropWritesAfter(-1);
        EXPECT_FALSE(flat.IsHooked());
        EXPECT_TRUE(EnumProps(combo.hWnd()).empty());
        EXPECT_TRUE(EnumProps(form->hWnd()).empty());
    }
    cFlatControl flat;
    flat.Attach(combo);
    EXPECT_TRUE(flat.IsHooked());
}

// The control's own timers are not mistaken for the hover timer: they
// neither change the look nor get killed.
TEST_F(FlatControl, TheControlsOwnTimersAreLeftAlone) {
    FakeControl& combo = Add();
    cFlatControl flat;
    flat.Attach(combo);
    PointAway();
    SetTimer(combo.hWnd(), 1, 10, nullptr);
    SetTimer(combo.hWnd(), 7, 10, nullptr);
    combo.SetFocus();
    test::AdvanceClock(20);
    ExpectPixels(combo.hWnd(), kFlatHot);
    SetFocus(nullptr);
    test::AdvanceClock(20);
    EXPECT_EQ(combo.ticks[1], 4);
    EXPECT_EQ(combo.ticks[7], 4);
    ExpectPixels(combo.hWnd(), kFlatNormal);
}

}  // namespace
