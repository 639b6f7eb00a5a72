// LoadSkin: both pictures first, then the holders and the record.
#include "skin/modSkin.h"

#include "platform/gdi/LoadPicture.h"
#include "platform/shell/AppFolder.h"
#include "skin/frmDummy.h"

using plat::RGB;

namespace modSkin {

void LoadSkin(const std::string& name, cSkinConfiguration& skin) {
    frmDummy& dummy = frmDummy::Instance();

    // Load both pictures before anything changes: a skin with a missing or
    // damaged picture must not leave one new picture beside an old one.
    const std::string folder = plat::AppFolder() + "/Skins/" + name;
    std::shared_ptr<plat::StdPicture> caption = plat::LoadPicture(folder + "/captionbar.gif");
    std::shared_ptr<plat::StdPicture> borders = plat::LoadPicture(folder + "/borders.gif");

    // One font for title and menu bar.
    auto font = std::make_shared<plat::StdFont>("Tahoma", 8.0);
    font->SetBold(false);
    font->SetCharset(0);

    // The holders take the pictures; the record refers to theirs.
    dummy.picSkinCaption.SetPicture(std::move(caption));
    dummy.picSkinBorder.SetPicture(std::move(borders));

    // The record: fonts, pictures, name, then the fixed parameters.
    skin.CaptionFont(font);
    skin.MenuFont(font);
    skin.Caption(dummy.picSkinCaption.Picture());
    skin.Borders(dummy.picSkinBorder.Picture());
    skin.Name(name);
    skin.ActiveCaptionColor(RGB(129, 0, 0));
    skin.InActiveCaptionColor(RGB(129, 0, 0));
    skin.DrawTitle(true);
    skin.ActiveMenuColor(RGB(136, 178, 255));
    skin.InActiveMenuColor(RGB(136, 178, 255));
    skin.ActiveMenuColorOver(0xFFFFFF);
    skin.MenuBackgroundColor(RGB(33, 59, 122));
    skin.BorderHasInactiveVersion(true);
    skin.ButtonHeight(14);
    skin.ButtonWidth(11);
    skin.ActiveLeftEnd(14);
    skin.ActiveRightStart(107);
    skin.ActiveRightEnd(180);
    skin.InactiveOffset(250);
    skin.LeftBorderWidth(8);
    skin.RightBorderWidth(8);
    skin.ControlButtonHasInactiveVersion(true);
    skin.CustomControlButtonPosition(true);
    skin.ControlButtonOffsetX(-10);
    skin.ControlButtonOffsetY(3);
    skin.TitleStartOffsetY(3);
    skin.BottomSizingBorderHeight(2);
    skin.TopSizingBorderHeight(2);
    skin.MenuStartOffsetY(17);
    skin.MenuStartOffsetX(5);
}

}  // namespace modSkin
