#include "app/frmMain.h"

#include <algorithm>
#include <cmath>

#include "app/ucDateDescription.h"
#include "calendar/ucCalendar.h"
#include "planner/ucTaskManager.h"
#include "platform/controls/DirListBox.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/forms/App.h"
#include "platform/gdi/LoadPicture.h"
#include "platform/shell/ErrObject.h"
#include "platform/shell/OpenUrl.h"
#include "skin/cSkinConfiguration.h"
#include "skin/modSkin.h"
#include "store/DbHandlePool.h"
#include "store/modSettings.h"

using namespace plat;

namespace {

constexpr COLORREF kSelectedDateStrip = 0x00F8DAD0;  // RGB(208, 218, 248)
constexpr COLORREF kNavy = 0x00800000;

// The sponsor's site: its home page, and the download page under it.
constexpr const char* kSponsorSite = "https://zelto.example";
constexpr const char* kDownloadPath = "/index.php/support/download";

// Rounds to a 16-bit integer, a half to the even neighbour; values outside
// the range are clamped (a position beyond it cannot be stored).
int16_t RoundTo16(double value) {
    double rounded = std::nearbyint(value);
    return static_cast<int16_t>(std::clamp(rounded, -32768.0, 32767.0));
}

// A picture beside the program, or none when it is missing or damaged: the
// window works without its decorations.
std::shared_ptr<StdPicture> PictureBeside(const std::string& file) {
    try {
        return LoadPicture(App::Path() + "/" + file);
    } catch (const ErrObject&) {
        return nullptr;
    }
}

}  // namespace

frmMain::frmMain() : Form("frmMain") {
    SetCaption("Zelto Indonesian Calendar");
    Font()->SetName("Tahoma");
    Font()->SetSize(8.25);
    BuildControls();
    BuildMenus();
    WireEvents();
    Load = [this] { OnLoad(); };
    Resize = [this] { OnResize(); };
    MouseMove = [this](int, int, float x, float y) { OnMouseMove(x, y); };
    UnloadEvent = [this](int&) { ShutDown(); };
}

frmMain::~frmMain() {
    // The controls outlive this part of the window (the form's base owns
    // them) and may still raise events while they go: none may reach here.
    Load = nullptr;
    Resize = nullptr;
    MouseMove = nullptr;
    UnloadEvent = nullptr;
    ucCalendar1->CalendarCreated = nullptr;
    ucCalendar1->DateSelected = nullptr;
    ucCalendar1->TodaySelected = nullptr;
    ucTaskManager1->TaskHoursLostFocus = nullptr;
    imgTaskCommand->Click = nullptr;
    picLogoZelto->Click = nullptr;
    for (Menu* entry : mnuSkin) entry->Click = nullptr;
    mnuUpdate->Click = nullptr;
    mnuExit->Click = nullptr;
}

void frmMain::BuildControls() {
    // The window's design keeps a navy title strip for its calendar.
    PropertyBag calendarDesign;
    calendarDesign.WriteProperty<long long>("CalendarTitleBackColor", kNavy, ucCalendar::kDefaultTitleBackColor);
    StoreProperties("ucCalendar1", calendarDesign);
    ucCalendar1 = &Add<ucCalendar>("ucCalendar1");
    ucCalendar1->Move(0, 0, 3250, 2655);
    ucDateDescription1 = &Add<ucDateDescription>("ucDateDescription1");
    ucDateDescription1->Move(0, 2655, 3250, 900);

    picLogoZelto = &Add<PictureBox>("picLogoZelto");
    picLogoZelto->SetBorderStyle(0);
    picLogoZelto->Move(2160, 3255, 1065, 285);
    picLogoZelto->SetPicture(PictureBeside("logo.gif"));
    picLogoZelto->SetToolTipText("Go to Zelto web site");
    picLogoZelto->SetMousePointer(vbCustom);
    picLogoZelto->SetMouseIcon(PictureBeside("pointer.gif"));

    Dir1 = &Add<DirListBox>("Dir1");
    Dir1->Move(360, 3000, 495, 315);
    Dir1->SetVisible(false);

    fmSelectedDate = &Add<Frame>("fmSelectedDate");
    fmSelectedDate->Move(-5, 3495, 3255, 510);
    fmSelectedDate->SetCaption("");
    lblSelectedDate = &fmSelectedDate->Add<Label>("lblSelectedDate");
    lblSelectedDate->Move(30, 180, 3180, 225);
    lblSelectedDate->Font()->SetBold(true);
    lblSelectedDate->SetForeColor(kNavy);
    lblSelectedDate->SetAlignment(vbCenter);
    lblSelectedDate->SetBackStyle(vbTransparent);
    lblSelectedDate->SetCaption("-----");
    imgTaskShow = &fmSelectedDate->Add<Image>("imgTaskShow");
    imgTaskShow->Move(495, 135, 330, 330);
    imgTaskShow->SetPicture(PictureBeside("show.gif"));
    imgTaskShow->SetVisible(false);
    imgTaskHide = &fmSelectedDate->Add<Image>("imgTaskHide");
    imgTaskHide->Move(150, 135, 330, 330);
    imgTaskHide->SetPicture(PictureBeside("hide.gif"));
    imgTaskHide->SetVisible(false);
    imgTaskCommand = &fmSelectedDate->Add<Image>("imgTaskCommand");
    imgTaskCommand->Move(2880, 120, 330, 330);
    imgTaskCommand->SetPicture(imgTaskHide->Picture());
    imgTaskCommand->Click = [this] { OnTaskCommandClick(); };
    picLogoZelto->Click = [] { OpenUrl(kSponsorSite); };

    ucTaskManager1 = &Add<ucTaskManager>("ucTaskManager1");
    ucTaskManager1->Move(0, 4020, 3285, 4605);
}

void frmMain::WireEvents() {
    ucCalendar1->CalendarCreated = [this](int16_t month, int16_t year) {
        ShowSpecialDates(*ucDateDescription1, month, year);
    };
    auto dateSelected = [this](const std::string& day, const std::string& monthName, const std::string& year) {
        modTaskPersistence::DateSelected(day, monthName, year, Planner, *lblSelectedDate, *ucTaskManager1);
    };
    ucCalendar1->DateSelected = dateSelected;
    ucCalendar1->TodaySelected = dateSelected;
    ucTaskManager1->TaskHoursLostFocus = [this](const int16_t& hour, const std::string& text) {
        modTaskPersistence::TaskHoursLostFocus(hour, text, Planner, *ucTaskManager1);
    };
}

void frmMain::BuildMenus() {
    mnuFile = &AddMenu("mnuFile", "&File");
    mnuChangeSkin = &mnuFile->Add("mnuChangeSkin", "&Skin");
    mnuSkin.push_back(&mnuChangeSkin->Add("mnuSkin", "Master", 0));
    mnuUpdate = &mnuFile->Add("mnuUpdate", "&Update...");
    mnuUpdate->Click = [] { OpenUrl(std::string(kSponsorSite) + kDownloadPath); };
    mnuLine1 = &mnuFile->Add("mnuLine1", "-");
    mnuExit = &mnuFile->Add("mnuExit", "E&xit");
    mnuExit->Click = [this] { ShutDown(); };
}

void frmMain::Start() { Show(); }

void frmMain::OnLoad() {
    // 1. The skin folders, sorted by name.
    Dir1->SetPath(App::Path() + "/Skins");

    // 2. One Skin menu entry per folder, the stored skin checked.
    SkinCount = static_cast<int16_t>(Dir1->ListCount());
    const std::string stored = modSettings::GetSelectedSkin();
    for (int i = 0; i < SkinCount; ++i) {
        std::string path = Dir1->List(i);
        size_t slash = path.find_last_of('/');
        std::string caption = slash == std::string::npos ? path : path.substr(slash + 1);
        Menu& entry = mnuChangeSkin->Add("mnuSkin", caption, i + 1);
        entry.SetChecked(caption == stored);
        entry.SetVisible(true);
        entry.Click = [this, index = static_cast<int16_t>(i + 1)] { OnSkinClick(index); };
        mnuSkin.push_back(&entry);
    }

    // 3. The design entry stays out of sight.
    mnuSkin[0]->SetVisible(false);

    // 4. The stored position.
    MoveToStoredPosition();

    // 5. Lay out the children.
    ucDateDescription1->SetTop(ucCalendar1->Height());
    ucTaskManager1->SetWidth(ucCalendar1->Width());
    fmSelectedDate->SetWidth(ucTaskManager1->Width());
    ucTaskManager1->SetTop(ucDateDescription1->Height() + ucCalendar1->Height() + fmSelectedDate->Height() - 50);

    // 6. Work out the full height and the fixed width, then size the
    //    window to them.
    FullHeight = RoundTo16(ucTaskManager1->Height() +
                           (ucDateDescription1->Height() + ucCalendar1->Height() + fmSelectedDate->Height() - 50) +
                           950);
    FixedWidth = RoundTo16(ucCalendar1->Width() + 285);
    ResizingByCode = true;
    Move(Left(), Top(), FixedWidth, FullHeight);

    // 7. The sheet is shown; the strip gets its colour.
    TaskPanelShown = true;
    ResizingByCode = false;
    fmSelectedDate->SetBackColor(kSelectedDateStrip);

    // 8. The skin shows the window.
    ApplySkin(stored);

    // 9. Today's month, its special dates and its notes.
    ucCalendar1->SetToday();
}

void frmMain::MoveToStoredPosition() {
    int left = modSettings::GetLeftPosition(), top = modSettings::GetTopPosition();
    // A stored place where no screen shows any part of the window would leave
    // the user without one: such a window goes to the primary screen.
    RECT window{TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(left) + TwipsToPixels(3535),
                TwipsToPixels(top) + TwipsToPixels(9565)};
    bool seen = false;
    for (const RECT& screen : GetScreens()) {
        RECT common;
        if (IntersectRect(&common, &window, &screen)) seen = true;
    }
    if (!seen) {
        RECT primary = GetScreens().front();
        left = PixelsToTwips(primary.left + std::max(0, (primary.Width() - window.Width()) / 2));
        top = PixelsToTwips(primary.top + std::max(0, (primary.Height() - window.Height()) / 2));
    }
    Move(left, top, Width(), Height());
}

void frmMain::ApplySkin(const std::string& name) {
    // 1. A new record for the skin.
    auto skin = std::make_unique<cSkinConfiguration>();

    // 2. Its pictures from the skin's folder and the program's skin values.
    //    When the pictures cannot be loaded the skin the window has stays:
    //    a missing or damaged skin must not end the start-up or leave the
    //    window without a frame.
    try {
        modSkin::LoadSkin(name, *skin);
        LoadedSkin = std::move(skin);
    } catch (const ErrObject&) {
    }

    // 3. The caption painter attaches with the record and takes over the
    //    frame; until it exists the default frame stays, with the menu bar.
    // 4. The window's back colour follows the painter's menu colour.

    // 5. Show the window.
    Show();
}

void frmMain::OnSkinClick(int16_t index) {
    // 1. The entry's caption is the skin's folder name.
    const std::string name = mnuSkin[index]->Caption();
    // 2. Apply it; a skin that cannot be loaded keeps the one shown.
    ApplySkin(name);
    // 3. No entry stays checked ...
    for (int i = 1; i <= SkinCount; ++i) mnuSkin[i]->SetChecked(false);
    // 4. ... but the chosen one.
    mnuSkin[index]->SetChecked(true);
    // 5. The next start-up applies it too.
    modSettings::SetSelectedSkin(name);
}

void frmMain::OnResize() {
    if (ResizingByCode || IsIconic(hWnd())) return;
    ResizingByCode = true;
    Move(Left(), Top(), FixedWidth, TaskPanelShown ? FullHeight : CollapsedHeight);
    ResizingByCode = false;
}

void frmMain::OnMouseMove(float x, float y) {
    bool overLogo = picLogoZelto->Left() <= x && x <= picLogoZelto->Left() + picLogoZelto->Width() &&
                    picLogoZelto->Top() <= y && y <= picLogoZelto->Top() + picLogoZelto->Height();
    Screen::SetMouseIcon(picLogoZelto->MouseIcon());
    Screen::SetMousePointer(overLogo ? vbCustom : vbDefault);
}

void frmMain::OnTaskCommandClick() {
    ResizingByCode = true;
    if (TaskPanelShown) {
        TaskPanelShown = false;
        Move(Left(), Top(), Width(), FullHeight - 4555);
        CollapsedHeight = RoundTo16(Height());
        imgTaskCommand->SetPicture(imgTaskShow->Picture());
    } else {
        TaskPanelShown = true;
        Move(Left(), Top(), Width(), FullHeight);
        imgTaskCommand->SetPicture(imgTaskHide->Picture());
    }
    ResizingByCode = false;
}

void frmMain::ShutDown() {
    // Ending takes no focus away from the note being typed: it is saved
    // first, with any note still waiting, and the user hears of what cannot be.
    modTaskPersistence::SaveBeforeClosing(Planner, *ucTaskManager1);
    // 1. The window's place, in twips.
    RECT window;
    GetWindowRect(hWnd(), &window);
    modSettings::SaveWindowPosition(RoundTo16(PixelsToTwips(window.left)), RoundTo16(PixelsToTwips(window.top)));
    // 2. Detaching the caption painter comes with the skinned frame.
    // 3. Release the skin.
    LoadedSkin.reset();
    // 4. The program ends at once, its files at rest: every database handle
    // is closed, so the task file alone holds everything and no log or
    // journal is left beside it.
    DbHandlePool::CloseAll();
    EndProgramNow(0);
}
