// The main window: the month calendar, the month's special dates, the strip
// with the selected date and the show/hide button, and the day sheet; its
// start-up and shut-down order, layout, size lock and Skin menu.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "planner/modTaskPersistence.h"
#include "platform/forms/Form.h"

namespace plat {
class DirListBox;
class Frame;
class Image;
class Label;
class PictureBox;
}  // namespace plat
class cSkinConfiguration;
class ucCalendar;
class ucDateDescription;
class ucTaskManager;

class frmMain : public plat::Form {
public:
    // Window initialise: the caption painter would be made here; the
    // window and its controls exist afterwards, not yet shown.
    frmMain();
    ~frmMain() override;

    // Loads and shows the window (the start-up sequence runs from Load).
    void Start();

    // Loads the named skin and shows the window. A skin whose pictures
    // cannot be loaded leaves the skin the window has (none at first), so
    // the window stays usable. The skinned frame arrives with the caption
    // painter; until then the window keeps the default frame.
    void ApplySkin(const std::string& name);

    // The shut-down steps (unload and File > Exit): the note being typed is
    // saved, the position stored, then the program ends at once.
    void ShutDown();

    // Controls, under the design's names.
    ucCalendar* ucCalendar1 = nullptr;
    ucDateDescription* ucDateDescription1 = nullptr;
    plat::PictureBox* picLogoZelto = nullptr;
    plat::DirListBox* Dir1 = nullptr;
    plat::Frame* fmSelectedDate = nullptr;
    plat::Label* lblSelectedDate = nullptr;
    plat::Image* imgTaskCommand = nullptr;
    plat::Image* imgTaskShow = nullptr;
    plat::Image* imgTaskHide = nullptr;
    ucTaskManager* ucTaskManager1 = nullptr;
    plat::Menu* mnuFile = nullptr;
    plat::Menu* mnuChangeSkin = nullptr;
    std::vector<plat::Menu*> mnuSkin;  // indexed as the design indexes it: 0 is "Master"
    plat::Menu* mnuUpdate = nullptr;
    plat::Menu* mnuLine1 = nullptr;
    plat::Menu* mnuExit = nullptr;

    // Window state; the selected date's texts live in Planner.
    modTaskPersistence::PlannerState Planner;
    bool ResizingByCode = false;
    bool TaskPanelShown = false;
    int16_t FixedWidth = 0;
    int16_t CollapsedHeight = 0;
    int16_t FullHeight = 0;
    int16_t SkinCount = 0;
    // The skin applied last; empty until one could be loaded.
    std::unique_ptr<cSkinConfiguration> LoadedSkin;

private:
    void BuildControls();
    void BuildMenus();
    void WireEvents();
    void OnLoad();
    void OnResize();
    void OnMouseMove(float x, float y);
    void OnTaskCommandClick();
    void OnSkinClick(int16_t index);
    void MoveToStoredPosition();
};
