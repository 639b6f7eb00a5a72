// Text box and vertical scroll bar on the headless platform: editing keys,
// typing, mouse selection, the clipboard, key events that cancel, Change
// counts, scrolling long text, painting; scroll bar arrows with repeat,
// track paging, thumb drag and value clamping.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/TextBox.h"
#include "platform/controls/VScrollBar.h"
#include "platform/forms/Form.h"
#include "platform/host/testdriver/TestDriver.h"

namespace {

using namespace plat;

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
constexpr COLORREF kFace = RGB(212, 208, 200), kShadow = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(10, 36, 106);

// Presses a key with modifiers held.
void Chord(std::initializer_list<int> modifiers, int vk) {
    for (int m : modifiers) test::KeyDown(m);
    test::Key(vk);
    for (int m : modifiers) test::KeyUp(m);
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetPlatform();
        form = std::make_unique<Form>("frmTest");
        form->Move(0, 0, 6000, 6000);
        form->SetBackColor(kWhite);
        form->Show();
        PumpMessages();
    }
    void TearDown() override {
        form.reset();
        test::ResetPlatform();
    }
    std::unique_ptr<Form> form;
};

// ---------------------------------------------------------------- TextBox

class TextBoxTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        box = &form->Add<TextBox>("txtTask");
        box->Move(150, 150, 1500, 375);  // 100 x 25 px
        box->Change = [this] { ++changes; };
        box->SetFocus();
        PumpMessages();
    }
    // A client point of the box in screen coordinates.
    POINT At(int x, int y) { return test::ClientToScreenPoint(box->hWnd(), x, y); }
    // The client x of the boundary before character `index` of the box's
    // (ASCII) text; a click there lands on that boundary.
    int BoundaryX(int index) {
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT old = SelectObject(dc, box->Font()->Handle());
        SIZE size;
        GetTextExtentPoint32(dc, box->Text().substr(0, index), &size);
        SelectObject(dc, old);
        DeleteDC(dc);
        return 2 + size.cx;  // the text starts two pixels inside the client edge
    }
    COLORREF Pixel(int x, int y) {
        PumpMessages();
        return test::ClientPixel(box->hWnd(), x, y);
    }
    TextBox* box = nullptr;
    int changes = 0;
};

TEST_F(TextBoxTest, EditingKeysMoveTheCaretAndEditTheText) {
    constexpr int S = VK_SHIFT, C = VK_CONTROL;
    struct Case {
        const char* text;
        int selStart, selLength;
        std::initializer_list<int> modifiers;
        int key;
        const char* after;
        int afterStart, afterLength;
    } cases[] = {
        {"hello", 5, 0, {}, VK_LEFT, "hello", 4, 0},
        {"hello", 0, 0, {}, VK_LEFT, "hello", 0, 0},
        {"hello", 1, 3, {}, VK_LEFT, "hello", 1, 0},   // a selection collapses to its start
        {"hello", 1, 3, {}, VK_RIGHT, "hello", 4, 0},  // ... or to its end
        {"hello", 5, 0, {}, VK_RIGHT, "hello", 5, 0},
        {"hello", 3, 0, {S}, VK_LEFT, "hello", 2, 1},
        {"hello", 1, 0, {S}, VK_RIGHT, "hello", 1, 1},
        {"hello", 3, 0, {}, VK_HOME, "hello", 0, 0},
        {"hello", 3, 0, {}, VK_END, "hello", 5, 0},
        {"hello", 3, 0, {S}, VK_HOME, "hello", 0, 3},
        {"hello", 2, 0, {S}, VK_END, "hello", 2, 3},
        {"one two", 7, 0, {C}, VK_LEFT, "one two", 4, 0},
        {"one two", 0, 0, {C}, VK_RIGHT, "one two", 4, 0},
        {"hello", 3, 0, {}, VK_BACK, "helo", 2, 0},
        {"hello", 0, 0, {}, VK_BACK, "hello", 0, 0},
        {"hello", 1, 3, {}, VK_BACK, "ho", 1, 0},
        {"hello", 1, 0, {}, VK_DELETE, "hllo", 1, 0},
        {"hello", 5, 0, {}, VK_DELETE, "hello", 5, 0},
        {"hello", 0, 2, {}, VK_DELETE, "llo", 0, 0},
        {"hello", 2, 0, {C}, 'A', "hello", 0, 5},
        // Positions count characters: "é" is two bytes but one step.
        {"h\xC3\xA9llo", 2, 0, {}, VK_BACK, "hllo", 1, 0},
        {"h\xC3\xA9llo", 0, 0, {S}, VK_END, "h\xC3\xA9llo", 0, 5},
    };
    for (const Case& c : cases) {
        box->SetText(c.text);
        box->SetSelStart(c.selStart);
        box->SetSelLength(c.selLength);
        for (int m : c.modifiers) test::KeyDown(m);
        test::Key(c.key);
        for (int m : c.modifiers) test::KeyUp(m);
        SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(c.key));
        EXPECT_EQ(box->Text(), c.after);
        EXPECT_EQ(box->SelStart(), c.afterStart);
        EXPECT_EQ(box->SelLength(), c.afterLength);
    }
}

TEST_F(TextBoxTest, ShiftKeysMoveOneEndOfTheSelectionAcrossTheOther) {
    box->SetText("hello");
    box->SetSelStart(2);
    Chord({VK_SHIFT}, VK_RIGHT);
    Chord({VK_SHIFT}, VK_RIGHT);
    EXPECT_EQ(box->SelText(), "ll");
    for (int i = 0; i < 3; ++i) Chord({VK_SHIFT}, VK_LEFT);
    EXPECT_EQ(box->SelStart(), 1);
    EXPECT_EQ(box->SelText(), "e");
    // Typing replaces the selection.
    test::TypeText("EE");
    EXPECT_EQ(box->Text(), "hEEllo");
    EXPECT_EQ(box->SelStart(), 3);
}

TEST_F(TextBoxTest, TypedUtf8GoesInAsCharacters) {
    test::TypeText("a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");  // a ü € 😀
    EXPECT_EQ(box->Text(), "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(box->SelStart(), 4);
    Chord({VK_SHIFT}, VK_LEFT);
    Chord({VK_SHIFT}, VK_LEFT);
    EXPECT_EQ(box->SelText(), "\xE2\x82\xAC\xF0\x9F\x98\x80");
    // Control characters put nothing in.
    test::Key(VK_RETURN);
    test::TypeText("\n");
    EXPECT_EQ(box->Text(), "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(GetWindowText(box->hWnd()), box->Text());
}

TEST_F(TextBoxTest, ClipboardRoundTrip) {
    box->SetText("hello world");
    box->SetSelStart(6);
    box->SetSelLength(5);
    Chord({VK_CONTROL}, 'C');
    EXPECT_EQ(GetClipboardText(), "world");
    test::Key(VK_HOME);
    Chord({VK_CONTROL}, 'V');
    EXPECT_EQ(box->Text(), "worldhello world");
    EXPECT_EQ(box->SelStart(), 5);

    Chord({VK_CONTROL}, 'A');
    Chord({VK_CONTROL}, 'X');
    EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(GetClipboardText(), "worldhello world");

    // Copying nothing leaves the clipboard alone; a single line takes the
    // clipboard's first line.
    Chord({VK_CONTROL}, 'C');
    EXPECT_EQ(GetClipboardText(), "worldhello world");
    SetClipboardText("first\r\nsecond");
    Chord({VK_SHIFT}, VK_INSERT);
    EXPECT_EQ(box->Text(), "first");

    // The other classic chords: Ctrl+Insert copies, Shift+Delete cuts.
    Chord({VK_SHIFT}, VK_HOME);
    Chord({VK_CONTROL}, VK_INSERT);
    EXPECT_EQ(GetClipboardText(), "first");
    test::Key(VK_END);
    Chord({VK_SHIFT}, VK_LEFT);
    Chord({VK_SHIFT}, VK_DELETE);
    EXPECT_EQ(box->Text(), "firs");
    EXPECT_EQ(GetClipboardText(), "t");
}

TEST_F(TextBoxTest, LockedBoxSelectsAndCopiesButNeverEdits) {
    box->SetText("keep");
    box->SetLocked(true);
    changes = 0;
    SetClipboardText("pasted");
    test::TypeText("x");
    test::Key(VK_BACK);
    test::Key(VK_DELETE);
    Chord({VK_CONTROL}, 'V');
    Chord({VK_CONTROL}, 'A');
    Chord({VK_CONTROL}, 'X');
    EXPECT_EQ(box->Text(), "keep");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(GetClipboardText(), "pasted");
    Chord({VK_CONTROL}, 'C');
    EXPECT_EQ(GetClipboardText(), "keep");
    // Code still may change it.
    box->SetSelText("new");
    EXPECT_EQ(box->Text(), "new");
}

TEST_F(TextBoxTest, KeyDownSeesTheKeyFirstAndMayCancelIt) {
    box->SetText("hello");
    box->SetSelStart(3);
    std::vector<std::string> textSeen;
    box->KeyDown = [&](int& keyCode, int shift) {
        textSeen.push_back(box->Text());
        if (keyCode == VK_BACK || keyCode == VK_LEFT) keyCode = 0;
        if (keyCode == 'V' && shift == 2) keyCode = 0;
    };
    test::Key(VK_DELETE);
    test::Key(VK_BACK);
    test::Key(VK_LEFT);
    SetClipboardText("zz");
    Chord({VK_CONTROL}, 'V');
    EXPECT_EQ(box->Text(), "helo");
    EXPECT_EQ(box->SelStart(), 3);
    ASSERT_GE(textSeen.size(), 1u);
    EXPECT_EQ(textSeen[0], "hello");  // the Delete had not acted yet

    // A cancelled Backspace does not swallow a later one.
    box->KeyDown = nullptr;
    test::Key(VK_BACK);
    EXPECT_EQ(box->Text(), "heo");
}

TEST_F(TextBoxTest, KeyPressMayReplaceOrCancelACharacter) {
    std::vector<int> seen;
    box->KeyPress = [&](int& keyAscii) {
        seen.push_back(keyAscii);
        if (keyAscii == 'x') keyAscii = 0;
        if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 'a' - 'A';
        if (keyAscii == VK_BACK && box->Text() == "AB") keyAscii = 0;
    };
    test::TypeText("axb");
    test::Key(VK_BACK);
    EXPECT_EQ(box->Text(), "AB");
    EXPECT_EQ(seen, (std::vector<int>{'a', 'x', 'b', VK_BACK}));
}

TEST_F(TextBoxTest, ChangeFollowsEveryTextChangeAndNothingElse) {
    box->SetText("abc");
    box->SetText("abc");
    EXPECT_EQ(changes, 1);
    test::TypeText("xy");  // SetText put the caret at the start
    EXPECT_EQ(box->Text(), "xyabc");
    EXPECT_EQ(changes, 3);
    test::Key(VK_LEFT);
    Chord({VK_SHIFT}, VK_END);
    Chord({VK_CONTROL}, 'C');
    test::Key(VK_HOME);
    test::Key(VK_BACK);  // nothing before the caret
    test::Key(VK_END);
    test::Key(VK_DELETE);  // nothing after it
    EXPECT_EQ(changes, 3);
    box->SetSelStart(0);
    box->SetSelLength(2);
    box->SetSelText("Q");
    EXPECT_EQ(box->Text(), "Qabc");
    EXPECT_EQ(changes, 4);
    SetWindowText(box->hWnd(), "by message");
    EXPECT_EQ(box->Text(), "by message");
    EXPECT_EQ(changes, 5);
}

TEST_F(TextBoxTest, MaxLengthLimitsWhatTheUserAdds) {
    box->SetMaxLength(4);
    SetClipboardText("123456");
    Chord({VK_CONTROL}, 'V');
    EXPECT_EQ(box->Text(), "1234");
    test::TypeText("5");
    EXPECT_EQ(box->Text(), "1234");
    // Replacing a selection frees its room.
    Chord({VK_SHIFT}, VK_LEFT);
    test::TypeText("x");
    EXPECT_EQ(box->Text(), "123x");
    box->SetText("longer than four");
    EXPECT_EQ(box->Text(), "longer than four");
}

TEST_F(TextBoxTest, MouseClicksPlaceTheCaretAndDragsSelect) {
    auto& other = form->Add<TextBox>("txtOther");
    other.Move(150, 1500, 1500, 375);
    int lostFocus = 0;
    other.LostFocus = [&] { ++lostFocus; };
    box->SetText("hello world");
    other.SetFocus();
    PumpMessages();

    // A press focuses the box; the drag selects from the press to the pointer.
    POINT from = At(BoundaryX(2), 8), to = At(BoundaryX(8), 8);
    test::MoveMouse(from.x, from.y);
    test::MouseDown();
    EXPECT_TRUE(box->HasFocus());
    EXPECT_EQ(lostFocus, 1);
    test::MoveMouse(to.x, to.y);
    test::MouseUp();
    EXPECT_EQ(box->SelText(), "llo wo");

    // Shift+click moves the selection's free end; the anchor stays at 2.
    POINT start = At(BoundaryX(0), 8);
    test::KeyDown(VK_SHIFT);
    test::Click(start.x, start.y);
    test::KeyUp(VK_SHIFT);
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), 2);

    // A plain click collapses; a double click takes the word.
    POINT inWorld = At(BoundaryX(8), 8);
    test::Click(inWorld.x, inWorld.y);
    EXPECT_EQ(box->SelStart(), 8);
    EXPECT_EQ(box->SelLength(), 0);
    test::AdvanceClock(1000);
    test::DoubleClick(inWorld.x, inWorld.y);
    EXPECT_EQ(box->SelText(), "world");

    // Dragging past the edge reaches the end of the text.
    test::AdvanceClock(1000);
    POINT right = At(95, 8), left = At(-50, 8);
    test::MoveMouse(right.x, right.y);
    test::MouseDown();
    test::MoveMouse(left.x, left.y);
    test::MouseUp();
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), 11);
}

TEST_F(TextBoxTest, LongTextScrollsToKeepTheCaretInView) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    test::TypeText(text);
    // The caret is at the end: the start of the text has scrolled out, so
    // the leftmost point of the box is a later character.
    POINT left = At(3, 8);
    test::Click(left.x, left.y);
    EXPECT_GT(box->SelStart(), 5);
    test::Key(VK_HOME);
    test::Click(left.x, left.y);
    EXPECT_EQ(box->SelStart(), 0);
    // Deleting the end of scrolled text scrolls back so the rest shows.
    test::Key(VK_END);
    for (size_t i = 0; i < text.size() - 3; ++i) test::Key(VK_BACK);
    test::Click(left.x, left.y);
    EXPECT_EQ(box->Text(), "abc");
    EXPECT_EQ(box->SelStart(), 0);
}

TEST_F(TextBoxTest, PaintsCaretAndSelectionOnlyWhileFocused) {
    // A focused empty box shows its caret at the start of the text.
    EXPECT_EQ(Pixel(2, 5), kBlack);
    EXPECT_EQ(Pixel(3, 5), kWhite);
    box->SetText("MMMM");
    Chord({VK_CONTROL}, 'A');
    // The selection band's top row lies above the glyphs.
    EXPECT_EQ(Pixel(BoundaryX(2), 1), kHighlight);
    auto& other = form->Add<TextBox>("txtOther");
    other.Move(150, 1500, 1500, 375);
    other.SetFocus();
    EXPECT_EQ(Pixel(BoundaryX(2), 1), kWhite);
    EXPECT_EQ(Pixel(BoundaryX(4), 5), kWhite);  // no caret either
}

TEST_F(TextBoxTest, BorderStyleSwitchesTheSunkenEdge) {
    RECT window, client;
    GetWindowRect(box->hWnd(), &window);
    GetClientRect(box->hWnd(), &client);
    EXPECT_EQ(client.Width(), window.Width() - 4);
    PumpMessages();
    EXPECT_EQ(test::WindowPixel(box->hWnd(), 0, 0), kShadow);
    box->SetBorderStyle(TextBox::kBorderNone);
    GetClientRect(box->hWnd(), &client);
    EXPECT_EQ(client.Width(), window.Width());
    PumpMessages();
    EXPECT_EQ(test::WindowPixel(box->hWnd(), 0, 0), kWhite);
}

TEST_F(TextBoxTest, KeyDownHandlerMayMoveTheFocusOrDestroyTheBox) {
    // Moving the focus from KeyDown, as a sheet of note boxes does with the
    // arrow keys.
    auto& next = form->Add<TextBox>("txtNext");
    next.Move(150, 1500, 1500, 375);
    int gotFocus = 0;
    next.GotFocus = [&] { ++gotFocus; };
    box->KeyDown = [&](int& keyCode, int) {
        if (keyCode == VK_DOWN) next.SetFocus();
    };
    test::Key(VK_DOWN);
    EXPECT_TRUE(next.HasFocus());
    EXPECT_EQ(gotFocus, 1);

    // A box without a container may be destroyed by its own handlers.
    auto lone = std::make_unique<TextBox>(nullptr, "txtLone");
    lone->Move(0, 0, 1500, 375);
    ShowWindow(lone->hWnd(), SW_SHOW);
    lone->SetFocus();
    lone->SetText("abc");
    lone->KeyDown = [&](int&, int) { lone.reset(); };
    test::Key(VK_BACK);
    EXPECT_EQ(lone, nullptr);
}

// ---------------------------------------------------------------- VScrollBar

// The task sheet's bar: 16 x 308 px, values 1 to 14. Arrows are 16 px
// squares; the 16 px thumb travels 260 px, 20 px per value.
class VScrollBarTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        bar = &form->Add<VScrollBar>("VScroll");
        bar->Move(150, 150, 240, 4620);
        bar->SetMin(1);
        bar->SetMax(14);
        bar->Change = [this] { ++changes; };
        bar->Scroll = [this] { ++scrolls; };
        changes = 0;
    }
    POINT At(int y) { return test::ClientToScreenPoint(bar->hWnd(), 8, y); }
    void Press(int y) {
        POINT p = At(y);
        test::MoveMouse(p.x, p.y);
        test::MouseDown();
    }
    void ClickAt(int y) {
        POINT p = At(y);
        test::Click(p.x, p.y);
        test::AdvanceClock(1000);  // no double clicks between test clicks
    }
    static int ThumbTop(int value) { return 16 + (value - 1) * 20; }
    COLORREF Pixel(int x, int y) {
        PumpMessages();
        return test::ClientPixel(bar->hWnd(), x, y);
    }
    VScrollBar* bar = nullptr;
    int changes = 0, scrolls = 0;
};

TEST_F(VScrollBarTest, ValueStaysInRangeAndChangeFollowsRealChanges) {
    EXPECT_EQ(bar->Value(), 1);  // raised from 0 by the new minimum
    struct {
        int set, value, changes;
    } cases[] = {{9, 9, 1}, {9, 9, 1}, {20, 14, 2}, {-5, 1, 3}, {1, 1, 3}};
    for (auto& c : cases) {
        bar->SetValue(c.set);
        EXPECT_EQ(bar->Value(), c.value) << c.set;
        EXPECT_EQ(changes, c.changes) << c.set;
    }
    bar->SetValue(14);
    bar->SetMax(10);
    EXPECT_EQ(bar->Value(), 10);
    EXPECT_EQ(changes, 5);
}

TEST_F(VScrollBarTest, ArrowsStepAndRepeatWhileHeld) {
    ClickAt(300);  // down arrow
    EXPECT_EQ(bar->Value(), 2);
    ClickAt(5);  // up arrow
    ClickAt(5);
    EXPECT_EQ(bar->Value(), 1);
    EXPECT_EQ(changes, 2);

    Press(300);
    EXPECT_EQ(bar->Value(), 2);
    test::AdvanceClock(349);
    EXPECT_EQ(bar->Value(), 2);
    test::AdvanceClock(1);
    EXPECT_EQ(bar->Value(), 3);
    test::AdvanceClock(100);
    EXPECT_EQ(bar->Value(), 5);
    // Off the arrow the repeat pauses; back on it, it goes on.
    POINT off = At(150);
    test::MoveMouse(off.x, off.y);
    test::AdvanceClock(200);
    EXPECT_EQ(bar->Value(), 5);
    POINT on = At(300);
    test::MoveMouse(on.x, on.y);
    test::AdvanceClock(50);
    EXPECT_EQ(bar->Value(), 6);
    test::MouseUp();
    test::AdvanceClock(500);
    EXPECT_EQ(bar->Value(), 6);
    EXPECT_EQ(changes, 7);
    EXPECT_EQ(scrolls, 0);
}

TEST_F(VScrollBarTest, TrackClicksPageAndHeldTrackStopsAtThePointer) {
    bar->SetLargeChange(5);
    ClickAt(200);  // below the thumb
    EXPECT_EQ(bar->Value(), 6);
    ClickAt(20);  // above it
    EXPECT_EQ(bar->Value(), 1);

    bar->SetLargeChange(1);
    int target = ThumbTop(8) + 8;  // the middle of the thumb at value 8
    Press(target);
    test::AdvanceClock(2000);
    EXPECT_EQ(bar->Value(), 8);
    test::MouseUp();
    EXPECT_EQ(changes, 2 + 7);
}

TEST_F(VScrollBarTest, DraggingTheThumbScrollsThenChangesOnce) {
    Press(ThumbTop(1) + 8);
    POINT p = At(ThumbTop(1) + 8 + 5 * 20);
    test::MoveMouse(p.x, p.y);
    EXPECT_EQ(bar->Value(), 6);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(changes, 0);
    p = At(1000);
    test::MoveMouse(p.x, p.y);
    EXPECT_EQ(bar->Value(), 14);
    test::MouseUp();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(scrolls, 2);

    // A drag that ends where it began changes nothing.
    test::AdvanceClock(1000);
    Press(ThumbTop(14) + 8);
    p = At(-200);
    test::MoveMouse(p.x, p.y);
    EXPECT_EQ(bar->Value(), 1);
    p = At(ThumbTop(14) + 8);
    test::MoveMouse(p.x, p.y);
    test::MouseUp();
    EXPECT_EQ(bar->Value(), 14);
    EXPECT_EQ(changes, 1);
}

TEST_F(VScrollBarTest, ReversedRangeStepsTowardMax) {
    bar->SetMin(10);
    bar->SetMax(0);
    bar->SetValue(20);
    EXPECT_EQ(bar->Value(), 10);
    ClickAt(300);  // down arrow
    EXPECT_EQ(bar->Value(), 9);
    bar->SetValue(0);
    PumpMessages();
    // Max is at the bottom: the thumb sits on the down arrow.
    EXPECT_EQ(Pixel(8, 284), kFace);
}

TEST_F(VScrollBarTest, PaintsArrowsTrackAndThumb) {
    // The thumb's face at the top of the track, the checkered track below.
    EXPECT_EQ(Pixel(8, ThumbTop(1) + 8), kFace);
    EXPECT_EQ(Pixel(9, ThumbTop(1) + 8), kFace);
    EXPECT_EQ(Pixel(8, 100), kWhite);
    EXPECT_EQ(Pixel(9, 100), kFace);
    bar->SetValue(14);
    EXPECT_EQ(Pixel(8, ThumbTop(1) + 8), kWhite);
    EXPECT_EQ(Pixel(9, ThumbTop(14) + 8), kFace);
    // A held arrow is drawn pushed: its top-left ring turns to shadow.
    EXPECT_EQ(Pixel(0, 292), kWhite);
    Press(300);
    EXPECT_EQ(Pixel(0, 292), kShadow);
    test::MouseUp();
    EXPECT_EQ(Pixel(0, 292), kWhite);
    // A disabled bar has no thumb and takes no clicks.
    bar->SetEnabled(false);
    EXPECT_EQ(Pixel(8, ThumbTop(14) + 8), kWhite);
    ClickAt(5);
    EXPECT_EQ(bar->Value(), 14);
}

}  // namespace
