// Picture box, frame and directory list; the drawn message box; tool tips.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/controls/DirListBox.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Label.h"
#include "platform/controls/MessageBoxDialog.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Shape.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/ToolTips.h"
#include "platform/forms/Form.h"
#include "platform/forms/UserControl.h"
#include "platform/host/testdriver/TestDriver.h"
#include "platform/gdi/StdPicture.h"
#include "platform/win/DefaultFrame.h"
#include "platform/win/WindowSystem.h"

namespace {

using namespace plat;

// Colours the pixel checks compare against; each must match exactly what the platform draws for
// that role.
constexpr COLORREF kWhite = RGB(255, 255, 255), kNavy = RGB(0, 0, 128), kYellow = RGB(255, 255, 0),
                   kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kShadow = RGB(128, 128, 128),
                   kDarkShadow = RGB(64, 64, 64), kFace = RGB(212, 208, 200),
                   kInfo = RGB(255, 255, 225);

// Counts a pixel as text only if every channel is below 100, so the 128-grey shadow and the light
// backgrounds never pass, while black or near-black glyph pixels do.
bool IsDark(COLORREF c) {
    return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
}

// Each test starts from a reset platform with one shown white form, so pixel checks never see
// another test's windows or state.
class ContainersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetPlatform();
        form = std::make_unique<Form>("frmTest");
        // In twips: at 15 twips a pixel this puts the form at 100, 100 px with a 400 x 300 px
        // size.
        form->Move(1500, 1500, 6000, 4500);
        form->SetBackColor(kWhite);
        form->Show();
        // Lets the first paint finish before any test reads pixels.
        PumpMessages();
    }
    void TearDown() override {
        // The tool tips are reached through static calls, so they are reset before the form and
        // its labels go, and no tip or pointer state carries into the next test.
        ToolTips::Reset();
        form.reset();
        test::ResetPlatform();
    }
    // Pumps first so that any repaint queued by the last property change has been drawn before the
    // pixel is read.
    static COLORREF Pixel(HWND hwnd, int x, int y) {
        PumpMessages();
        return test::ClientPixel(hwnd, x, y);
    }
    // A solid picture of the given size.
    static std::shared_ptr<StdPicture> SolidPicture(int width, int height, COLORREF color) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
        HBITMAP old = SelectObject(dc, bitmap);
        RECT r{0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        // Puts the DC's original bitmap back before the DC is deleted, so the new bitmap is no
        // longer selected into it when it is handed to the picture.
        SelectObject(dc, old);
        DeleteDC(dc);
        return std::make_shared<StdPicture>(bitmap);
    }
    std::unique_ptr<Form> form;
};

TEST_F(ContainersTest, ControlsReportTheirTypeNames) {
    EXPECT_EQ(form->Add<PictureBox>("Picture1").TypeName(), "PictureBox");
    EXPECT_EQ(form->Add<Frame>("fmSelectedDate").TypeName(), "Frame");
    EXPECT_EQ(form->Add<DirListBox>("Dir1").TypeName(), "DirListBox");
}

// ---- Picture box ---------------------------------------------------------

TEST_F(ContainersTest, PictureBoxDrawsPictureOverBackColorAndClipsEveryChild) {
    // With a border of 0 the client area is the whole 100 x 60 px window, so box pixel (x, y) is
    // form pixel (x + 10, y + 10).
    auto& box = form->Add<PictureBox>("Picture1");
    box.SetBorderStyle(0);
    box.Move(150, 150, 1500, 900);  // 10, 10, 100 x 60 px
    box.SetBackColor(kNavy);
    box.SetPicture(SolidPicture(4, 3, kRed));
    // A windowless and a windowed child, both reaching past the right edge.
    auto& shape = box.Add<Shape>("shape");
    // Shape at 1200 twips = 80 px with a 60 px width, so it would reach to 140 px and is cut at
    // the box's 100 px edge.
    shape.Move(1200, 0, 900, 300);
    shape.SetFillStyle(vbFSSolid);
    shape.SetFillColor(kYellow);
    shape.SetBorderStyle(vbBSNone);
    auto& inner = box.Add<UserControl>("Inner", "inner");
    inner.SetBackColor(kGreen);
    // The windowed child sits at 80 px, 40 px and is 20 px high, so box pixel (85, 45) falls
    // inside it.
    inner.Move(1200, 600, 900, 300);

    HWND f = form->hWnd();
    // The 4 x 3 red picture covers pixels 0 to 3 and 0 to 2 only; (4, 0) is already the navy back
    // colour.
    EXPECT_EQ(Pixel(box.hWnd(), 0, 0), kRed);
    EXPECT_EQ(Pixel(box.hWnd(), 3, 2), kRed);
    EXPECT_EQ(Pixel(box.hWnd(), 4, 0), kNavy);
    EXPECT_EQ(Pixel(box.hWnd(), 50, 30), kNavy);
    EXPECT_EQ(Pixel(box.hWnd(), 85, 5), kYellow);
    EXPECT_EQ(Pixel(box.hWnd(), 85, 45), kGreen);
    // Past the box's right edge (form x 110) the form shows through.
    EXPECT_EQ(Pixel(f, 115, 15), kWhite);
    EXPECT_EQ(Pixel(f, 115, 55), kWhite);
    // Form x 109 is box x 99, the last column inside, still covered by the shape.
    EXPECT_EQ(Pixel(f, 109, 15), kYellow);
}

TEST_F(ContainersTest, FixedSingleBorderIsASunkenEdgeAndTheInsideStartsWithinIt) {
    auto& box = form->Add<PictureBox>("picLogo");
    // A new picture box starts with the fixed single border.
    EXPECT_EQ(box.BorderStyle(), vbFixedSingle);
    box.Move(150, 150, 1500, 900);
    box.SetBackColor(kNavy);
    auto& shape = box.Add<Shape>("shape");
    shape.Move(0, 0, 150, 150);
    shape.SetFillStyle(vbFSSolid);
    shape.SetFillColor(kYellow);
    shape.SetBorderStyle(vbBSNone);

    struct {
        int borderStyle;
        int inset;              // where the inside starts, px
        COLORREF outer, inner;  // window pixels (0, 0) and (1, 1)
    } cases[] = {{vbFixedSingle, 2, kShadow, kDarkShadow},
                 {0, 0, kYellow, kYellow},
                 {vbFixedSingle, 2, kShadow, kDarkShadow}};
    for (auto& c : cases) {
        box.SetBorderStyle(c.borderStyle);
        PumpMessages();
        SCOPED_TRACE(c.borderStyle);
        // At 15 twips a pixel a 2 px inset on each side takes 60 twips, so the inside is 1440 x
        // 840 twips with the border and the full 1500 x 900 without.
        EXPECT_EQ(box.ScaleWidth(), 1500 - 2 * c.inset * kTwipsPerPixel);
        EXPECT_EQ(box.ScaleHeight(), 900 - 2 * c.inset * kTwipsPerPixel);
        // Window pixels include the border: with it, (0, 0) is the outer shadow and (1, 1) the
        // dark inner line; without it both are the child shape.
        EXPECT_EQ(test::WindowPixel(box.hWnd(), 0, 0), c.outer);
        EXPECT_EQ(test::WindowPixel(box.hWnd(), 1, 1), c.inner);
        // The child's origin follows the inside.
        EXPECT_EQ(test::WindowPixel(box.hWnd(), c.inset, c.inset), kYellow);
        // The shape is 10 x 10 px, so ten pixels in from the inside corner is the box's navy.
        EXPECT_EQ(test::WindowPixel(box.hWnd(), c.inset + 10, c.inset + 10), kNavy);
    }
}

// ---- Frame ---------------------------------------------------------------

TEST_F(ContainersTest, FrameDrawsAnEtchedBoxWithItsCaptionOverTheTopLine) {
    constexpr COLORREF kStrip = RGB(208, 218, 248);
    auto& frame = form->Add<Frame>("fmSelectedDate");
    frame.Move(150, 150, 3000, 900);  // 200 x 60 px
    frame.SetBackColor(kStrip);
    frame.SetCaption("Selected");
    HWND h = frame.hWnd();
    RECT caption = frame.CaptionRect();
    // The etched line runs through the caption's vertical middle, so its shadow row is at half the
    // caption height and its highlight row just below.
    int line = caption.Height() / 2;
    // The caption starts 8 px in, so x 4 lies on the top line left of the text.
    ASSERT_EQ(caption.left, 8);
    ASSERT_GT(caption.right, caption.left + 20);

    // The etched line: shadow then highlight, left, top and right of the box.
    EXPECT_EQ(Pixel(h, 4, line), kShadow);
    EXPECT_EQ(Pixel(h, 4, line + 1), kWhite);
    EXPECT_EQ(Pixel(h, caption.right + 5, line), kShadow);
    EXPECT_EQ(Pixel(h, 0, 30), kShadow);
    EXPECT_EQ(Pixel(h, 1, 30), kWhite);
    // The frame is 200 px wide; the right edge has its shadow at x 198 and its highlight at x 199.
    EXPECT_EQ(Pixel(h, 198, 30), kShadow);
    // Just above the top line and well inside the box, the frame's own colour is drawn, not the
    // form's white.
    EXPECT_EQ(Pixel(h, 100, line - 1), kStrip);
    EXPECT_EQ(Pixel(h, 100, 40), kStrip);

    // Over the caption the line gives way to the text on the frame's colour.
    bool lineUnderCaption = false, text = false;
    for (int x = caption.left; x < caption.right; ++x) {
        // A shadow pixel with a highlight under it at any caption column would mean the line was
        // drawn through the text.
        lineUnderCaption |= Pixel(h, x, line) == kShadow && Pixel(h, x, line + 1) == kWhite;
        for (int y = caption.top; y < caption.bottom; ++y) text |= IsDark(Pixel(h, x, y));
    }
    EXPECT_FALSE(lineUnderCaption);
    EXPECT_TRUE(text);
    // The caption's top-left corner shows the frame's colour, so the text background is painted
    // with it rather than left to the form.
    EXPECT_EQ(Pixel(h, caption.left, caption.top), kStrip);

    // Without a caption the line runs through.
    frame.SetCaption("");
    EXPECT_EQ(Pixel(h, 20, line), kShadow);
    EXPECT_EQ(Pixel(h, 20, line + 1), kWhite);
}

// ---- Directory list ------------------------------------------------------

class DirListBoxTest : public ContainersTest {
  protected:
    void SetUp() override {
        ContainersTest::SetUp();
        // The folder name joins the run's random seed and the test's name, so separate tests and
        // runs never share a folder.
        root =
            std::filesystem::temp_directory_path() /
            ("zelto-dirlist-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier aborted run before the folders are made.
        std::filesystem::remove_all(root);
        // Two names differ only in case, one starts with a dot, and a plain file is added, so
        // sorting, hiding and the folder-only rule can all be checked.
        for (const char* name : {"b", "A", "a", "Zeta", ".hidden"})
            std::filesystem::create_directories(root / name);
        std::ofstream(root / "c.txt") << "not a folder";
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        ContainersTest::TearDown();
    }
    std::filesystem::path root;
};

TEST_F(DirListBoxTest, ListsVisibleSubFoldersInByteOrderWithTheirAncestorsBelowZero) {
    auto& dir = form->Add<DirListBox>("Dir1");
    // The trailing separator is given on purpose: Path() must report the folder without it.
    dir.SetPath(root.string() + "/");
    EXPECT_EQ(dir.Path(), root.string());
    // Of five folders and one file, only the four folders not starting with a dot are listed.
    ASSERT_EQ(dir.ListCount(), 4);
    std::vector<std::string> listed;
    for (int i = 0; i < dir.ListCount(); ++i) listed.push_back(dir.List(i));
    std::string base = root.string() + "/";
    // Byte order puts every capital before every small letter: A (0x41) and Zeta (0x5A) come
    // before a and b.
    EXPECT_EQ(listed,
              (std::vector<std::string>{base + "A", base + "Zeta", base + "a", base + "b"}));
    EXPECT_EQ(dir.ListIndex(), -1);
    // Negative indexes walk up: -1 is the listed folder itself, -2 its parent.
    EXPECT_EQ(dir.List(-1), root.string());
    EXPECT_EQ(dir.List(-2), root.parent_path().string());
    // An index past the last row gives an empty string.
    EXPECT_EQ(dir.List(4), "");

    // A folder made later shows after Refresh.
    std::filesystem::create_directories(root / "B");
    dir.Refresh();
    EXPECT_EQ(dir.ListCount(), 5);
    // B sorts after A and before Zeta, so the new folder becomes row 1 and the count goes from 4
    // to 5.
    EXPECT_EQ(dir.List(1), base + "B");
}

TEST_F(DirListBoxTest, MissingOrNonFolderPathsListNothing) {
    auto& dir = form->Add<DirListBox>("Dir1");
    int changes = 0;
    dir.Change = [&] { ++changes; };
    for (std::string path :
         {(root / "missing").string(), (root / "c.txt").string(), std::string()}) {
        // Setting the real folder first makes each bad path a change from a full list to an empty
        // one.
        dir.SetPath(root.string());
        dir.SetPath(path);
        EXPECT_EQ(dir.ListCount(), 0) << path;
        EXPECT_EQ(dir.List(0), "") << path;
        // Selecting row 0 of an empty list leaves the index at -1.
        dir.SetListIndex(0);
        EXPECT_EQ(dir.ListIndex(), -1) << path;
    }
    // Two Change events per path, both SetPath calls, over three paths gives 6.
    EXPECT_EQ(changes, 6);
    PumpMessages();  // painting an empty list is fine too
}

TEST_F(DirListBoxTest, ClickPicksARowAndHighlightsIt) {
    auto& dir = form->Add<DirListBox>("Dir1");
    dir.Move(150, 150, 1500, 1500);
    dir.SetPath(root.string());
    // Rows are the font's pixel height plus 2, so half a row below the first row's end is the
    // middle of row 1.
    int rowHeight = dir.Font()->PixelHeight() + 2;
    POINT p = test::ClientToScreenPoint(dir.hWnd(), 40, rowHeight + rowHeight / 2);
    test::Click(p.x, p.y);
    EXPECT_EQ(dir.ListIndex(), 1);
    // The list is 100 px wide; x 95 near its right end shows the highlight covers the selected
    // row's width, while row 0 stays white.
    EXPECT_EQ(Pixel(dir.hWnd(), 95, rowHeight + 1), RGB(10, 36, 106));
    EXPECT_EQ(Pixel(dir.hWnd(), 95, 1), kWhite);
}

// ---- Message box ---------------------------------------------------------

class MessageBoxTest : public ContainersTest {
  protected:
    // Runs a dialog; `onShown` sees it up (once) and queues input for it.
    // The input must answer it: a dialog that waits again has dropped it
    // and would give up with its dismissive answer.
    int RunDialog(const std::string& text, UINT type,
                  std::function<void(MessageBoxDialog&)> onShown, HWND owner = HWND(-1)) {
        // done marks that the dialog was seen once; waitedAgain records that the handler was
        // called again after that, meaning the queued input did not end the dialog.
        bool done = false, waitedAgain = false;
        test::SetIdleHandler([&] {
            // No dialog up means some other wait; returning false leaves it undisturbed.
            if (!MessageBoxDialog::Active()) return false;
            waitedAgain = done;
            // After the first call the handler returns false; by the note above, the dialog then
            // gives up with its dismissive answer.
            if (done) return false;
            done = true;
            onShown(*MessageBoxDialog::Active());
            return true;
        });
        // HWND(-1) stands for the default and is swapped for the form, so a caller can still pass
        // a null owner.
        MessageBoxDialog dialog({owner == HWND(-1) ? form->hWnd() : owner, text, "Title", type});
        int answer = dialog.Run();
        // Cleared before the checks so a failing expectation never leaves the handler in place for
        // later tests.
        test::SetIdleHandler(nullptr);
        EXPECT_TRUE(done) << "the dialog never waited for input";
        EXPECT_FALSE(waitedAgain) << "the input did not reach the dialog";
        return answer;
    }
    static POINT ButtonCentre(MessageBoxDialog& d, int id) {
        RECT r = d.ButtonRect(id);
        // Test input is queued in screen coordinates, so the button's client centre is mapped to
        // the screen.
        return test::ClientToScreenPoint(d.hWnd(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    static POINT CloseButtonCentre(MessageBoxDialog& d) {
        // The frame layout gives the close button relative to the window's top-left corner, which
        // is added to the window's screen position.
        RECT window, close = DefaultFrameLayout(d.hWnd()).closeButton;
        GetWindowRect(d.hWnd(), &window);
        return {window.left + (close.left + close.right) / 2,
                window.top + (close.top + close.bottom) / 2};
    }
    static void QueueClick(POINT p) {
        test::QueueMouseMove(p.x, p.y);
        // Press and release at the same place make one click.
        test::QueueMouseButton(test::Button::Left, true);
        test::QueueMouseButton(test::Button::Left, false);
    }
};

TEST_F(MessageBoxTest, CriticalBoxIsAModalCentredDialogWithTheStopIconAndAnswersOk) {
    // A windowed child of the owner: the owner's being disabled does not stop
    // its input by itself.
    auto& child = form->Add<PictureBox>("child");
    // 600 twips = 40 px square in the form's top-left corner, where a click at (5, 5) lands on the
    // child.
    child.Move(0, 0, 600, 600);
    int childClicks = 0;
    child.Click = [&] { ++childClicks; };
    RECT formRect;
    GetWindowRect(form->hWnd(), &formRect);
    int answer =
        RunDialog("The date is out of range.", MB_OK | MB_ICONSTOP, [&](MessageBoxDialog& d) {
            HWND h = d.hWnd();
            EXPECT_TRUE(IsWindowVisible(h));
            EXPECT_EQ(GetWindowText(h), "Title");
            EXPECT_EQ(GetWindow(h, GW_OWNER), form->hWnd());
            EXPECT_EQ(GetActiveWindow(), h);
            // The owner is disabled while the box is up and enabled again after it.
            EXPECT_FALSE(IsWindowEnabled(form->hWnd()));
            EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & WS_CAPTION, WS_CAPTION);
            RECT r;
            GetWindowRect(h, &r);
            // The box is centred on the owner's window rectangle to within a pixel of rounding.
            EXPECT_NEAR((r.left + r.right) / 2, (formRect.left + formRect.right) / 2, 1);
            EXPECT_NEAR((r.top + r.bottom) / 2, (formRect.top + formRect.bottom) / 2, 1);

            // The icon: white cross in the middle, red disc, dark rim, face in the corners.
            RECT icon = d.IconRect();
            EXPECT_EQ(icon.Width(), 32);
            // The 32 px icon's centre (16, 16) lies on the white cross, (16, 4) on the red disc,
            // its top edge on the dark rim and (1, 1) outside the disc on the face colour.
            EXPECT_EQ(test::ClientPixel(h, icon.left + 16, icon.top + 16), kWhite);
            EXPECT_EQ(test::ClientPixel(h, icon.left + 16, icon.top + 4), kRed);
            EXPECT_EQ(test::ClientPixel(h, icon.left + 16, icon.top), RGB(128, 0, 0));
            EXPECT_EQ(test::ClientPixel(h, icon.left + 1, icon.top + 1), kFace);
            // Text beside the icon.
            RECT text = d.TextRect();
            EXPECT_GE(text.left, icon.right);
            bool dark = false;
            for (int x = text.left; x < text.right; ++x)
                for (int y = text.top; y < text.bottom; ++y)
                    dark |= IsDark(test::ClientPixel(h, x, y));
            EXPECT_TRUE(dark);
            // An OK-only box has no Cancel button, so its rectangle is empty.
            EXPECT_TRUE(IsRectEmpty(&(r = d.ButtonRect(IDCANCEL))));

            // A click on the owner's child is dropped; the one on OK answers.
            POINT onForm = test::ClientToScreenPoint(child.hWnd(), 5, 5);
            // This click goes first; if the loop let it reach the child, childClicks would be 1.
            test::QueueMouseMove(onForm.x, onForm.y);
            test::QueueMouseButton(test::Button::Left, true);
            test::QueueMouseButton(test::Button::Left, false);
            POINT ok = ButtonCentre(d, IDOK);
            test::QueueMouseMove(ok.x, ok.y);
            test::QueueMouseButton(test::Button::Left, true);
            test::QueueMouseButton(test::Button::Left, false);
        });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(childClicks, 0);
    EXPECT_TRUE(IsWindowEnabled(form->hWnd()));
    EXPECT_EQ(GetActiveWindow(), form->hWnd());
    // No window of the dialog's class is left once it has answered.
    EXPECT_EQ(FindWindowEx(nullptr, nullptr, "ZeltoMessageBox", ""), HWND());
    EXPECT_EQ(MessageBoxDialog::Active(), nullptr);
}

TEST_F(MessageBoxTest, EveryWayOfDismissingWorksOverTheDisabledOwnerAndTheFocusComesBack) {
    auto& note = form->Add<PictureBox>("note");
    note.Move(0, 0, 600, 600);
    // The focus the box must give back after each case.
    note.SetFocus();
    // Only the key press is queued; the dialog answers on it.
    auto key = [](int vk) { return [vk](MessageBoxDialog&) { test::QueueKey(vk, true); }; };
    auto click = [](int id) {
        return [id](MessageBoxDialog& d) {
            // An id of 0 stands for the caption's close button rather than a dialog button.
            QueueClick(id ? ButtonCentre(d, id) : CloseButtonCentre(d));
        };
    };
    struct {
        const char* way;
        std::function<void(MessageBoxDialog&)> input;
        int answer;
    } cases[] = {
        {"click on OK", click(IDOK), IDOK},
        {"click on Cancel", click(IDCANCEL), IDCANCEL},
        {"click on the close button", click(0), IDCANCEL},
        {"Enter", key(VK_RETURN), IDOK},
        {"Esc", key(VK_ESCAPE), IDCANCEL},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.way);
        // Checked at the start of every pass: the previous dialog must have given the focus back
        // to the note.
        ASSERT_EQ(GetFocus(), note.hWnd());
        int answer = RunDialog("Go on?", MB_OKCANCEL, [&](MessageBoxDialog& d) {
            // The real display hands the keyboard back to the owner after
            // the box appears; the box keeps the activation all the same.
            EXPECT_EQ(SetActiveWindow(form->hWnd()), HWND());
            EXPECT_FALSE(SetForegroundWindow(note.hWnd()));
            EXPECT_EQ(GetActiveWindow(), d.hWnd());
            EXPECT_EQ(GetFocus(), d.hWnd());
            c.input(d);
        });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(FindWindowEx(nullptr, nullptr, "ZeltoMessageBox", ""), HWND());
        EXPECT_EQ(GetActiveWindow(), form->hWnd());
        EXPECT_EQ(GetFocus(), note.hWnd());
    }
}

TEST_F(MessageBoxTest, ABoxRaisedWhileTheFocusMovesGivesItToWhereItWasGoing) {
    // As a note box whose save fails on leaving it: its LostFocus shows the
    // box while the focus is on its way to the next one, moved there by a
    // key or by a click whose release the box's loop takes.
    auto& leaving = form->Add<TextBox>("leaving");
    auto& next = form->Add<TextBox>("next");
    auto& elsewhere = form->Add<PictureBox>("elsewhere");
    leaving.Move(0, 0, 1500, 300);
    next.Move(0, 600, 1500, 300);
    elsewhere.Move(3000, 0, 1500, 1500);
    int boxes = 0, answer = 0, nextGotFocus = 0, elsewhereClicks = 0;
    // The box is raised from inside LostFocus, while the focus is still on its way to the next
    // control.
    leaving.LostFocus = [&] {
        ++boxes;
        answer = RunDialog("Not saved", MB_OK,
                           [](MessageBoxDialog&) { test::QueueKey(VK_RETURN, true); });
    };
    next.GotFocus = [&] { ++nextGotFocus; };
    elsewhere.Click = [&] { ++elsewhereClicks; };
    // The same focus move is made once by a key and once by a click on the next box.
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "by a click" : "by a key");
        leaving.SetFocus();
        boxes = answer = nextGotFocus = elsewhereClicks = 0;
        if (byClick) {
            POINT p = test::ClientToScreenPoint(next.hWnd(), 10, 5);
            // The box's loop takes this click's release, which must not leave the pointer
            // captured.
            test::Click(p.x, p.y);
        } else {
            next.SetFocus();
        }
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(answer, IDOK);
        EXPECT_EQ(GetActiveWindow(), form->hWnd());
        EXPECT_EQ(GetFocus(), next.hWnd());
        // At least once, because the focus may reach the next box before and again after the
        // dialog.
        EXPECT_GE(nextGotFocus, 1);
        // The press is over: nothing holds the pointer, and the next click
        // goes where it is made.
        EXPECT_EQ(GetCapture(), HWND());
        POINT p = test::ClientToScreenPoint(elsewhere.hWnd(), 10, 10);
        test::Click(p.x, p.y);
        // One click on the other control is received there, showing no capture or dropped input
        // remains.
        EXPECT_EQ(elsewhereClicks, 1);
    }
}

TEST_F(MessageBoxTest, KeysAnswerWithTheFocusedButtonOrTheEscapeAnswer) {
    struct {
        UINT type;
        std::vector<int> keys;
        int answer;
    } cases[] = {
        {MB_OK, {VK_RETURN}, IDOK},
        {MB_OK, {VK_ESCAPE}, IDOK},
        {MB_OKCANCEL, {VK_RETURN}, IDOK},
        {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_OKCANCEL, {VK_RIGHT, VK_RETURN}, IDCANCEL},
        {MB_OKCANCEL, {VK_TAB, VK_TAB, VK_SPACE}, IDOK},
        {MB_YESNO, {VK_RETURN}, IDYES},
        {MB_YESNO, {VK_LEFT, VK_RETURN}, IDNO},
        {MB_YESNO, {VK_ESCAPE, VK_RIGHT, VK_RIGHT, VK_RETURN}, IDYES},  // Esc has no answer here
    };
    for (auto& c : cases) {
        int answer = RunDialog("Go on?", c.type, [&](MessageBoxDialog&) {
            for (int vk : c.keys) {
                // Both press and release are queued, so a release after the answer must be
                // harmless.
                test::QueueKey(vk, true);
                test::QueueKey(vk, false);
            }
        });
        EXPECT_EQ(answer, c.answer) << "type " << c.type << ", " << c.keys.size() << " keys";
    }
}

TEST_F(MessageBoxTest, ReleasingOutsideThePressedButtonDoesNotAnswer) {
    int answer = RunDialog("Go on?", MB_OKCANCEL, [&](MessageBoxDialog& d) {
        POINT ok = ButtonCentre(d, IDOK), cancel = ButtonCentre(d, IDCANCEL);
        test::QueueMouseMove(ok.x, ok.y);
        test::QueueMouseButton(test::Button::Left, true);
        // The release lands 40 px above OK, off the pressed button, so it must not answer; only
        // the later click on Cancel does.
        test::QueueMouseMove(ok.x, ok.y - 40);
        test::QueueMouseButton(test::Button::Left, false);
        test::QueueMouseMove(cancel.x, cancel.y);
        test::QueueMouseButton(test::Button::Left, true);
        test::QueueMouseButton(test::Button::Left, false);
    });
    EXPECT_EQ(answer, IDCANCEL);
}

TEST_F(MessageBoxTest, MessageFilterHooksSeeTheLoopAndMayTakeMessages) {
    // The hook is a lambda with no captures so it can convert to a plain function pointer; it
    // reaches its data through statics, reset here for each run.
    static std::vector<int> codes;
    static int enterKeysTaken;
    codes.clear();
    enterKeysTaken = 0;
    HHOOK hook = SetWindowsHookEx(
        WH_MSGFILTER,
        [](int code, WPARAM, LPARAM lParam) -> LRESULT {
            codes.push_back(code);
            auto* msg = reinterpret_cast<MSG*>(lParam);
            // Taking the Enter press stops it reaching the dialog, so only the following Esc
            // answers, with Cancel.
            if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_RETURN)) {
                ++enterKeysTaken;
                return TRUE;
            }
            return 0;
        },
        nullptr, GetCurrentThreadId());
    int answer = RunDialog("Go on?", MB_OKCANCEL, [&](MessageBoxDialog&) {
        test::QueueKey(VK_RETURN, true);
        test::QueueKey(VK_ESCAPE, true);
    });
    // Removed before the assertions so an ASSERT that ends the test early never leaves the hook
    // installed.
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(enterKeysTaken, 1);
    ASSERT_FALSE(codes.empty());
    // Every call from the dialog's loop reports the dialog-box code.
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](int c) { return c == MSGF_DIALOGBOX; }));
}

TEST_F(MessageBoxTest, EndsWithTheDismissiveAnswerWhenNoInputCanComeOrOnQuit) {
    struct {
        UINT type;
        bool quit;
        int answer;
    } cases[] = {{MB_OK, false, IDOK}, {MB_OKCANCEL, false, IDCANCEL}, {MB_YESNO, false, IDNO},
                 {MB_OK, true, IDOK},  {MB_OKCANCEL, true, IDCANCEL},  {MB_YESNO, true, IDNO}};
    for (auto& c : cases) {
        int answer = c.quit
                         ? RunDialog("Bye", c.type, [](MessageBoxDialog&) { PostQuitMessage(3); })
                         : MessageBoxDialog({form->hWnd(), "Bye", "Title", c.type}).Run();
        EXPECT_EQ(answer, c.answer) << c.type << " quit " << c.quit;
        EXPECT_TRUE(IsWindowEnabled(form->hWnd()));
        // The quit request is left for the outer loop.
        MSG msg;
        // The quit request must still be in the queue after a quit case and absent otherwise;
        // taking it out here also keeps it away from the next case.
        EXPECT_EQ(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, c.quit);
    }
}

TEST_F(MessageBoxTest, LongTextWrapsAndLineBreaksCountAndTheBoxStaysOnTheScreen) {
    const std::string closing =
        "Current date in this machine has reached the limit of minimum/maximum date "
        "allowed.\r\n\r\n"
        "The application will now close.";
    std::string longText;
    // 60 times a 9-character word is 540 characters, far wider than the box may grow, so it must
    // wrap.
    for (int i = 0; i < 60; ++i) longText += "calendar ";
    // A form near the screen's corner: the box is moved back onto the screen.
    form->Move(0, 0, 1500, 1500);
    int lineHeight = 0, closingWidth = 0;
    RunDialog(closing, MB_OK | MB_ICONSTOP, [&](MessageBoxDialog& d) {
        lineHeight = d.TextRect().Height() / 3;
        closingWidth = d.TextRect().Width();
        RECT r;
        GetWindowRect(d.hWnd(), &r);
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        test::QueueKey(VK_RETURN, true);
    });
    EXPECT_GT(lineHeight, 10);
    EXPECT_GT(closingWidth, 300);  // the long first line is not wrapped on a 1024 px screen
    RunDialog(longText, MB_OK, [&](MessageBoxDialog& d) {
        RECT text = d.TextRect(), window;
        GetWindowRect(d.hWnd(), &window);
        EXPECT_GE(text.Height(), 3 * lineHeight);
        // 1024 * 5 / 8 + 20 = 660 px is the widest the box may be on the 1024 px screen.
        EXPECT_LE(window.Width(), 1024 * 5 / 8 + 20);
        test::QueueKey(VK_RETURN, true);
    });
}

TEST_F(MessageBoxTest, InstalledDialogAnswersPlatformMessageBoxes) {
    // MessageBox calls go to the drawn dialog until the implementation is cleared below.
    InstallMessageBoxDialog();
    // The test driver's recording handler would take precedence; step it aside.
    detail::SetMessageBoxTestHandler(nullptr);
    bool seen = false;
    test::SetIdleHandler([&] {
        if (seen || !MessageBoxDialog::Active()) return false;
        // The title passed to MessageBox must appear as the dialog's window text.
        seen = GetWindowText(MessageBoxDialog::Active()->hWnd()) == "Minimum/Maximum Date Reached";
        test::QueueKey(VK_RETURN, true);
        return true;
    });
    int answer =
        MessageBox(form->hWnd(), "limit", "Minimum/Maximum Date Reached", MB_OK | MB_ICONSTOP);
    test::SetIdleHandler(nullptr);
    // Clears the installed implementation so later tests get the default again.
    SetMessageBoxImplementation(nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(answer, IDOK);
    // Nothing reached the recording handler, so the answer came from the drawn dialog.
    EXPECT_TRUE(test::MessageBoxes().empty());
}

// ---- Tool tips -----------------------------------------------------------

class ToolTipTest : public ContainersTest {
  protected:
    void SetUp() override {
        ContainersTest::SetUp();
        logo = &form->Add<Label>("picLogoZelto");
        // The three labels lie one under another; two have tip text and the third has none.
        logo->Move(150, 150, 1500, 300);
        logo->SetToolTipText("Go to Zelto web site");
        other = &form->Add<Label>("other");
        other->Move(150, 1500, 1500, 300);
        other->SetToolTipText("Other");
        plain = &form->Add<Label>("plain");
        plain->Move(150, 3000, 1500, 300);
    }
    POINT Over(const Control& c) {
        RECT r = c.PixelRect();
        // A point 10 px in and 5 px down inside the control, in screen coordinates.
        return test::ClientToScreenPoint(form->hWnd(), r.left + 10, r.top + 5);
    }
    Label* logo = nullptr;
    Label* other = nullptr;
    Label* plain = nullptr;
};

TEST_F(ToolTipTest, TipAppearsBelowThePointerOnceItHasRestedAndDoesNotActivate) {
    POINT p = Over(*logo);
    ToolTips::PointerMoved(logo, p);
    // 300 ms of rest, then a 3 px move: the wait starts over.
    test::AdvanceClock(300);
    // Moving on restarts the wait.
    p.x += 3;
    ToolTips::PointerMoved(logo, p);
    // 499 ms after the last move there is still no tip; the 500th millisecond brings it.
    test::AdvanceClock(499);
    EXPECT_EQ(ToolTips::Window(), HWND());
    test::AdvanceClock(1);
    HWND tip = ToolTips::Window();
    ASSERT_TRUE(tip);
    EXPECT_EQ(ToolTips::Text(), "Go to Zelto web site");
    EXPECT_TRUE(IsWindowVisible(tip));
    // Showing the tip does not take activation from the form.
    EXPECT_EQ(GetActiveWindow(), form->hWnd());
    RECT r;
    GetWindowRect(tip, &r);
    // The tip's left edge is at the pointer and its top a fixed offset below it.
    EXPECT_EQ(r.left, p.x);
    EXPECT_EQ(r.top, p.y + ToolTips::kOffsetBelowPointer);
    EXPECT_LT(r.Height(), 25);
    EXPECT_GT(r.Width(), 60);

    // Black border, tool-tip background, dark text.
    EXPECT_EQ(Pixel(tip, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(tip, r.Width() - 1, r.Height() - 1), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(tip, 1, 1), kInfo);
    bool text = false;
    for (int x = 0; x < r.Width(); ++x)
        for (int y = 2; y < r.Height() - 2; ++y) text |= IsDark(Pixel(tip, x, y));
    EXPECT_TRUE(text);

    // Moving on the same control leaves the tip where it is.
    ToolTips::PointerMoved(logo, {p.x + 5, p.y + 2});
    RECT again;
    GetWindowRect(tip, &again);
    EXPECT_EQ(again, r);
}

TEST_F(ToolTipTest, TipGoesOnLeavingOrPressingAndAfterAPressWaitsForAnotherControl) {
    auto showFor = [&](const Control* c) {
        // A null control is the pointer over no control; the point is then only where the pointer
        // is.
        ToolTips::PointerMoved(c, c ? Over(*c) : POINT{1000, 700});
        test::AdvanceClock(ToolTips::kInitialDelay);
        return ToolTips::Text();
    };
    EXPECT_EQ(showFor(logo), "Go to Zelto web site");
    // Leaving every control hides the tip.
    EXPECT_EQ(showFor(nullptr), "");
    EXPECT_EQ(showFor(plain), "");  // no tool tip text, no tip
    // Coming back to a control shows its tip again after the full delay.
    EXPECT_EQ(showFor(logo), "Go to Zelto web site");
    EXPECT_EQ(showFor(other), "Other");

    // A press hides the tip, and the control under the pointer shows none until the pointer moves
    // to another control.
    ToolTips::ButtonPressed();
    EXPECT_EQ(ToolTips::Window(), HWND());
    EXPECT_EQ(showFor(other), "");
    EXPECT_EQ(showFor(logo), "Go to Zelto web site");
}

TEST_F(ToolTipTest, TipNearTheScreenBottomGoesAboveThePointer) {
    // y 760 is close enough to the screen bottom that a tip placed below the pointer would not
    // fit.
    POINT p{1000, 760};
    ToolTips::PointerMoved(logo, p);
    test::AdvanceClock(ToolTips::kInitialDelay);
    RECT r;
    ASSERT_TRUE(GetWindowRect(ToolTips::Window(), &r));
    // Placed above, the tip ends at or above the pointer and stays inside the 1024 px screen
    // width.
    EXPECT_LE(r.bottom, p.y);
    EXPECT_LE(r.right, 1024);
}

}  // namespace
