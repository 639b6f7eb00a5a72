// Forms and windowless controls: twips, painting layers, clicks, fonts,
// persisted properties, tab order, loading and unloading.
#include <gtest/gtest.h>

#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Line.h"
#include "platform/controls/Shape.h"
#include "platform/controls/ToolTips.h"
#include "platform/forms/Form.h"
#include "platform/forms/UserControl.h"
#include "platform/forms/App.h"
#include "platform/host/testdriver/TestDriver.h"
#include "platform/gdi/StdPicture.h"

namespace {

using namespace plat;

constexpr COLORREF kNavy = RGB(0, 0, 128), kWhite = RGB(255, 255, 255), kYellow = RGB(255, 255, 0);

// Each test starts from a reset platform with a shown white form 4500 by 3000 twips, which is 300
// by 200 pixels at 15 twips a pixel.
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting first keeps windows, hooks and global settings left by an earlier test from
        // reaching this one.
        test::ResetPlatform();
        form = std::make_unique<Form>("frmTest");
        form->Move(0, 0, 4500, 3000);
        form->SetBackColor(kWhite);
        form->Show();
        // Pumping lets the show and first paint finish, so pixel reads see the drawn form rather
        // than an empty buffer.
        PumpMessages();
    }
    void TearDown() override {
        // The form is destroyed while the platform it was made on still exists; the reset comes
        // after it.
        form.reset();
        test::ResetPlatform();
    }
    // Clicks a point of the form's inside given in twips.
    void ClickAt(int xTwips, int yTwips) {
        // Twips become client pixels first, because the screen conversion and the click work in
        // pixels.
        POINT p = test::ClientToScreenPoint(form->hWnd(), TwipsToPixels(xTwips), TwipsToPixels(yTwips));
        test::Click(p.x, p.y);
    }
    // Pumping before each read lets repaints queued by property changes land first.
    COLORREF PixelAt(int xTwips, int yTwips) {
        PumpMessages();
        return test::ClientPixel(form->hWnd(), TwipsToPixels(xTwips), TwipsToPixels(yTwips));
    }
    std::unique_ptr<Form> form;
};

// The cases show rounding to the nearest pixel at 15 twips a pixel, half away from zero: 7/15 =
// 0.47 gives 0, 8/15 = 0.53 gives 1, 23/15 = 1.53 gives 2, 3250/15 = 216.7 gives 217, and -8 gives
// -1.
TEST(Twips, BecomePixelsByRoundingToTheNearest) {
    struct {
        int twips, pixels;
    } cases[] = {{15, 1}, {7, 0}, {8, 1}, {22, 1}, {23, 2}, {3250, 217}, {2655, 177}, {-8, -1}};
    for (auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
}

TEST_F(FormsTest, WindowlessControlsPaintShapesThenLabelsBeneathWindowedChildren) {
    auto& marker = form->Add<Shape>("shapeToday");
    marker.Move(300, 300, 600, 300);
    marker.SetFillStyle(vbFSSolid);
    marker.SetFillColor(kNavy);
    marker.SetBorderStyle(vbBSNone);
    auto& label = form->Add<Label>("lblDay");
    label.Move(300, 300, 600, 300);
    label.SetBackStyle(vbTransparent);
    label.SetAlignment(vbCenter);
    label.SetForeColor(kYellow);
    label.SetCaption("WWWW");
    // The label comes first in creation order but still paints over the shape.
    marker.ZOrder(0);
    // This point sits in the label's corner, away from its centred text, so the transparent label
    // shows the shape's fill.
    EXPECT_EQ(PixelAt(310, 310), kNavy);
    bool yellowSeen = false;
    // Steps of 15 twips visit each pixel of the 600 by 300 twip box once, 40 by 20 pixels.
    for (int x = 300; x < 900; x += 15)
        for (int y = 300; y < 600; y += 15) yellowSeen |= PixelAt(x, y) == kYellow;
    EXPECT_TRUE(yellowSeen);

    // A windowed child paints over both.
    auto& cover = form->Add<UserControl>("cover", "Cover");
    cover.SetBackColor(RGB(0, 255, 0));
    // The cover spans 300 to 450 twips each way, so (310, 310) falls inside it and (850, 550)
    // still shows only the shape.
    cover.Move(300, 300, 150, 150);
    EXPECT_EQ(PixelAt(310, 310), RGB(0, 255, 0));
    EXPECT_EQ(PixelAt(850, 550), kNavy);

    // Hiding the shape shows the form again.
    marker.SetVisible(false);
    // This point lies in the shape's former area but away from the label's text, so only the
    // form's white remains.
    EXPECT_EQ(PixelAt(880, 580), kWhite);
}

TEST_F(FormsTest, ClicksGoToTheTopmostEnabledWindowlessControl) {
    auto& shape = form->Add<Shape>("shape");
    shape.Move(0, 0, 1500, 1500);
    auto& label = form->Add<Label>("label");
    label.Move(150, 150, 600, 300);
    int shapeClicks = 0, labelClicks = 0, formClicks = 0;
    shape.Click = [&] { ++shapeClicks; };
    label.Click = [&] { ++labelClicks; };
    form->Click = [&] { ++formClicks; };
    // (300, 300) lies in both the shape and the label, (1200, 1200) in the shape alone, and (3000,
    // 2000) in neither, giving one click each.
    ClickAt(300, 300);
    ClickAt(1200, 1200);
    ClickAt(3000, 2000);
    EXPECT_EQ(labelClicks, 1);
    EXPECT_EQ(shapeClicks, 1);
    EXPECT_EQ(formClicks, 1);
    label.SetEnabled(false);
    // A disabled label no longer counts the click at a point it covers.
    ClickAt(300, 300);
    EXPECT_EQ(labelClicks, 1);

    // A label that does not listen lets the click through to what is under it.
    auto& button = form->Add<Image>("imgTaskCommand");
    button.Move(2400, 150, 330, 330);
    auto& caption = form->Add<Label>("lblSelectedDate");
    // The caption spans 1800 to 3300 twips and covers the image at 2400, and it is created after
    // the image, yet it has no Click handler.
    caption.Move(1800, 150, 1500, 300);
    int buttonClicks = 0;
    button.Click = [&] { ++buttonClicks; };
    ClickAt(2500, 250);
    EXPECT_EQ(buttonClicks, 1);
}

TEST_F(FormsTest, AutoSizedLabelTakesTheSizeOfItsText) {
    auto& today = form->Add<Label>("lblToday");
    today.Font()->SetName("Tahoma");
    today.Font()->SetBold(true);
    today.SetAutoSize(true);
    today.SetCaption("Today");
    EXPECT_LE(today.Width(), 35 * kTwipsPerPixel);  // the bold word fits its 35 px
    EXPECT_GT(today.Width(), 25 * kTwipsPerPixel);
    // One line of this font is 13 pixels tall, and the second line at 128 doubles it to 26.
    EXPECT_EQ(today.Height(), 13 * kTwipsPerPixel);
    today.SetCaption("Today\nand tomorrow");
    EXPECT_EQ(today.Height(), 26 * kTwipsPerPixel);
}

TEST_F(FormsTest, SharedFontsFollowChangesButDefaultsAreCopies) {
    auto& a = form->Add<Label>("a");
    auto& b = form->Add<Label>("b");
    // Each label starts with its own font object copied from the form's, so making one bold
    // changes neither the other label nor the form.
    EXPECT_NE(a.Font(), b.Font());
    a.Font()->SetBold(true);
    EXPECT_FALSE(b.Font()->Bold());
    EXPECT_FALSE(form->Font()->Bold());
    // After SetFont both labels hold the same object, so a size change made through one is seen by
    // the other.
    b.SetFont(a.Font());
    a.Font()->SetSize(12);
    EXPECT_EQ(b.Font()->Size(), 12);
    // 12 points are 240 twips, and 240 / 15 gives 16 pixels.
    EXPECT_EQ(b.Font()->PixelHeight(), 16);
    LOGFONT lf;
    ASSERT_TRUE(GetObject(b.Font()->Handle(), sizeof lf, &lf));
    // A negative lfHeight gives the character height in pixels rather than the cell height.
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);

    // A size no screen holds keeps its value but draws at the largest height.
    a.Font()->SetSize(9.2e14);
    EXPECT_EQ(a.Font()->Size(), 9.2e14);
    // The stored size is kept, but the pixel height stops at 32767, the largest 16-bit signed
    // value.
    EXPECT_EQ(a.Font()->PixelHeight(), 32767);
}

// A user control with one persisted colour property whose default is navy.
class Persisting : public UserControl {
public:
    Persisting(Container* parent, std::string name) : UserControl(parent, "Persisting", std::move(name)) {}
    COLORREF titleColor = 0;
    bool initialised = false;

protected:
    // This runs only for an instance that has nothing stored under its name; the check at 174
    // relies on that.
    void InitProperties() override {
        initialised = true;
        titleColor = kNavy;
    }
    void ReadProperties(const PropertyBag& bag) override {
        // When the bag lacks the key, the navy default is read instead.
        titleColor = static_cast<COLORREF>(bag.ReadProperty<long long>("CalendarTitleBackColor", kNavy));
    }
    void WriteProperties(PropertyBag& bag) const override {
        // Passing the default lets the bag leave out a value equal to it, which the check at 187
        // relies on.
        bag.WriteProperty<long long>("CalendarTitleBackColor", titleColor, kNavy);
    }
};

TEST_F(FormsTest, UserControlsRestoreAndSaveTheirPropertiesThroughTheContainer) {
    auto& fresh = form->Add<Persisting>("ucNew");
    EXPECT_TRUE(fresh.initialised);
    EXPECT_EQ(fresh.titleColor, kNavy);

    PropertyBag stored;
    stored.WriteProperty<long long>("CalendarTitleBackColor", 0x00FF0000, kNavy);
    // The bag is stored under the control's name before Add, so creation finds it and calls
    // ReadProperties instead of InitProperties.
    form->StoreProperties("ucCalendar1", stored);
    auto& restored = form->Add<Persisting>("ucCalendar1");
    EXPECT_FALSE(restored.initialised);
    EXPECT_EQ(restored.titleColor, 0x00FF0000u);

    // Saving writes only what differs from the default.
    restored.titleColor = kNavy;
    restored.SaveProperties();
    EXPECT_FALSE(form->StoredProperties("ucCalendar1")->Contains("CalendarTitleBackColor"));
}

class Focusable : public WindowedControl {
public:
    Focusable(Container* parent, std::string name) : WindowedControl(parent, "TextBox", std::move(name), WS_TABSTOP) {}
    bool TabStop() const override { return true; }
};

TEST_F(FormsTest, TabMovesTheFocusInCreationOrder) {
    auto& first = form->Add<Focusable>("first");
    auto& hidden = form->Add<Focusable>("hidden");
    auto& panel = form->Add<UserControl>("panel", "Panel");
    auto& inner = panel.Add<Focusable>("inner");
    auto& last = form->Add<Focusable>("last");
    for (WindowedControl* c : std::initializer_list<WindowedControl*>{&first, &hidden, &panel, &inner, &last})
        c->Move(0, 0, 300, 300);
    // The hidden control drops out of the tab order, and the panel itself takes no focus, so Tab
    // goes from first straight to inner.
    hidden.SetVisible(false);
    int gotFocus = 0;
    inner.GotFocus = [&] { ++gotFocus; };
    first.SetFocus();
    test::Key(VK_TAB);
    EXPECT_TRUE(inner.HasFocus());
    EXPECT_EQ(gotFocus, 1);
    test::Key(VK_TAB);
    EXPECT_TRUE(last.HasFocus());
    test::Key(VK_TAB);
    // Tab wraps from the last stop back to the first, and Shift+Tab at 216 wraps the other way.
    EXPECT_TRUE(first.HasFocus());
    test::KeyDown(VK_SHIFT);
    test::Key(VK_TAB);
    test::KeyUp(VK_SHIFT);
    EXPECT_TRUE(last.HasFocus());
}

TEST_F(FormsTest, ClosingAsksQueryUnloadWhichMayCancel) {
    int cancelNext = 1;
    std::vector<int> modes;
    // A nonzero cancel set by the handler stops the close; mode tells which action asked for it.
    form->QueryUnload = [&](int& cancel, int mode) {
        modes.push_back(mode);
        cancel = cancelNext;
    };
    int unloads = 0;
    form->UnloadEvent = [&](int&) { ++unloads; };
    SendMessage(form->hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    // The first close was cancelled, so the form stays shown and Unload does not run.
    EXPECT_TRUE(IsWindowVisible(form->hWnd()));
    cancelNext = 0;
    SendMessage(form->hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindowVisible(form->hWnd()));
    EXPECT_EQ(modes, (std::vector<int>{vbFormControlMenu, vbFormControlMenu}));
    EXPECT_EQ(unloads, 1);

    int loads = 0;
    Form other("frmOther");
    other.Load = [&] { ++loads; };
    other.Show();
    other.Hide();
    other.Show();
    // Load runs once, on the first Show; showing again after Hide does not load the form a second
    // time.
    EXPECT_EQ(loads, 1);
}

TEST_F(FormsTest, MousePointersFollowTheControlUnderThePointer) {
    auto& logo = form->Add<Image>("picLogo");
    logo.Move(150, 150, 1065, 285);
    auto icon = std::make_shared<StdPicture>(CreateCompatibleBitmap(nullptr, 4, 4), 0);
    logo.SetMousePointer(vbCustom);
    logo.SetMouseIcon(icon);
    auto& text = form->Add<Label>("lbl");
    text.Move(1500, 150, 600, 300);
    text.SetMousePointer(vbIbeam);

    // Moves the real pointer over a twip point of the form and returns the cursor then in use.
    auto over = [&](int x, int y) {
        POINT p = test::ClientToScreenPoint(form->hWnd(), TwipsToPixels(x), TwipsToPixels(y));
        test::MoveMouse(p.x, p.y);
        return GetCursor();
    };
    // The bitmap is all black, the see-through colour: no pixel is opaque,
    // so the hot spot stays at the corner.
    EXPECT_EQ(over(300, 300), CreateCursorFromBitmap(icon->Handle().value, 0, 0, 0));
    EXPECT_EQ(over(1600, 300), LoadCursor(nullptr, IDC_IBEAM));
    // A screen-wide pointer overrides the one set on the control under the pointer.
    Screen::SetMousePointer(vbHourglass);
    EXPECT_EQ(over(1600, 300), LoadCursor(nullptr, IDC_WAIT));
    // The global pointer is put back so later tests see the controls' own pointers.
    Screen::SetMousePointer(vbDefault);
}

TEST_F(FormsTest, ToolTipsFollowThePointerOverControlsOnceInstalled) {
    // Installing comes before the controls are added, so pointer moves over them drive the tips.
    ToolTips::Install();
    auto& logo = form->Add<Image>("picLogoZelto");
    logo.Move(150, 150, 1065, 285);
    logo.SetToolTipText("Zelto");
    auto rest = [&](int x, int y) {
        POINT p = test::ClientToScreenPoint(form->hWnd(), TwipsToPixels(x), TwipsToPixels(y));
        test::MoveMouse(p.x, p.y);
        // Waiting just past the initial delay gives the tip time to appear before its text is
        // read.
        test::AdvanceClock(ToolTips::kInitialDelay + 10);
        return ToolTips::Text();
    };
    EXPECT_EQ(rest(300, 300), "Zelto");
    EXPECT_EQ(rest(2000, 2000), "");  // over the form, which has no tip
    EXPECT_EQ(rest(300, 300), "Zelto");
    // A press hides it until the pointer reaches another control.
    POINT p = test::ClientToScreenPoint(form->hWnd(), 20, 20);
    test::Click(p.x, p.y);
    EXPECT_EQ(ToolTips::Text(), "");
    // Clearing the observer and resetting the tips leave no global tooltip state for later tests.
    SetPointerObserver({});
    ToolTips::Reset();
}

TEST_F(FormsTest, MenusBuildTheWindowsMenuBarLeavingOutInvisibleItems) {
    RECT before;
    GetClientRect(form->hWnd(), &before);
    auto& file = form->AddMenu("mnuFile", "&File");
    auto& skin = file.Add("mnuChangeSkin", "&Skin");
    skin.Add("mnuSkin", "Master", 0);
    // Two items with the same name and indexes 0 and 1 form an array that Item looks up by name
    // and index.
    auto& blue = skin.Add("mnuSkin", "ZeltoBlue", 1);
    file.Add("mnuLine1", "-");
    auto& exit = file.Add("mnuExit", "E&xit");
    skin.Item("mnuSkin", 0)->SetVisible(false);
    blue.SetChecked(true);
    int exits = 0;
    exit.Click = [&] { ++exits; };

    // The bar takes room from the client area.
    RECT after;
    GetClientRect(form->hWnd(), &after);
    // Adding the bar shrinks the client area by exactly one menu-bar height.
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));

    HMENU bar = GetMenu(form->hWnd());
    ASSERT_EQ(GetMenuItemCount(bar), 1);
    HMENU fileMenu = GetSubMenu(bar, 0);
    // File holds Skin, the separator made from a "-" caption, and Exit.
    ASSERT_EQ(GetMenuItemCount(fileMenu), 3);
    HMENU skinMenu = GetSubMenu(fileMenu, 0);
    ASSERT_EQ(GetMenuItemCount(skinMenu), 1);  // "Master" is hidden
    MENUITEMINFO info;
    info.fMask = MIIM_STATE | MIIM_STRING;
    ASSERT_TRUE(GetMenuItemInfo(skinMenu, 0, TRUE, &info));
    EXPECT_EQ(info.dwTypeData, "ZeltoBlue");
    EXPECT_TRUE(info.fState & MFS_CHECKED);
    ASSERT_TRUE(GetMenuItemInfo(fileMenu, 1, TRUE, &info));
    EXPECT_TRUE(info.fType & MFT_SEPARATOR);

    // Commands reach the item's Click, unless it is disabled.
    SendMessage(form->hWnd(), WM_COMMAND, GetMenuItemID(fileMenu, 2), 0);
    exit.SetEnabled(false);
    // Once Exit is disabled, its command is ignored, so exits stays at 1.
    SendMessage(form->hWnd(), WM_COMMAND, exit.CommandId(), 0);
    EXPECT_EQ(exits, 1);
}

TEST_F(FormsTest, LinesShowBothEndPoints) {
    auto& line = form->Add<Line>("Line1");
    line.SetBorderColor(kNavy);
    line.SetPoints(150, 840, 600, 840);
    // 150 and 600 twips are pixels 10 and 40; both end points are drawn, while pixel 41 at 615
    // twips and the row below at 855 twips stay white.
    EXPECT_EQ(PixelAt(150, 840), kNavy);
    EXPECT_EQ(PixelAt(600, 840), kNavy);
    EXPECT_EQ(PixelAt(615, 840), kWhite);
    EXPECT_EQ(PixelAt(300, 855), kWhite);
}

}  // namespace
