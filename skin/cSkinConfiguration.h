// The skin record: geometry of the caption bitmap, colours, fonts, the
// control-button layout, border metrics and colour effects of one skin, with
// the two bitmaps the caption painter slices; and the record's XML form, the
// skin definition, read by Restore and written by Store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/StdFont.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/StdPicture.h"

namespace pugi {
class xml_node;
}

// The platform's conversion error ("Type mismatch"), raised unchanged (no
// source) when an attribute that should be a number is not one or does not
// fit its property.
inline constexpr int32_t kErrTypeMismatch = 13;

class cSkinConfiguration {
  public:
    // Both definition errors (text that is no XML, no NeoCaptionSkin
    // element) are 0x80040000 + this code.
    static constexpr int32_t kErrDefinition = 0x619;
    // A colour of -1: no colour (no see-through colour for TransparentColor).
    static constexpr plat::COLORREF kNoColour = 0xFFFFFFFF;

    // A new record has the reset values.
    cSkinConfiguration();

    // Fills the record from the definition in sXml (the text, not a file
    // name) and takes the two pictures. Every property with a reset value is
    // reset first; a missing attribute leaves its property there. Text that
    // is not XML, or holds no NeoCaptionSkin element, raises kErrDefinition
    // with the record reset and the pictures unchanged. An integer or decimal
    // attribute that is not a number, or does not fit its property, raises
    // kErrTypeMismatch; what was read before it stays.
    void Restore(const std::string& sXml, std::shared_ptr<plat::StdPicture> picCaption,
                 std::shared_ptr<plat::StdPicture> picBorders);
    // The definition of the record, without an XML declaration; decimals are
    // written with "." whatever the locale.
    std::string Store() const;
    // The preview of the skinned frame (DrawSample) arrives with the caption
    // painter, which draws it.

    // The properties, in declaration order. Pictures and fonts are held by
    // reference: assigning one font object to both font properties makes
    // them the same font.
    int32_t ButtonWidth() const { return m_lButtonWidth; }
    void ButtonWidth(int32_t value) { m_lButtonWidth = value; }
    int32_t ButtonHeight() const { return m_lButtonHeight; }
    void ButtonHeight(int32_t value) { m_lButtonHeight = value; }
    int32_t ActiveLeftEnd() const { return m_lActiveLeftEnd; }
    void ActiveLeftEnd(int32_t value) { m_lActiveLeftEnd = value; }
    int32_t ActiveRightStart() const { return m_lActiveRightStart; }
    void ActiveRightStart(int32_t value) { m_lActiveRightStart = value; }
    int32_t ActiveRightEnd() const { return m_lActiveRightEnd; }
    void ActiveRightEnd(int32_t value) { m_lActiveRightEnd = value; }
    int32_t InactiveOffset() const { return m_lInactiveOffset; }
    void InactiveOffset(int32_t value) { m_lInactiveOffset = value; }
    const std::shared_ptr<plat::StdPicture>& Caption() const { return m_picCaption; }
    void Caption(std::shared_ptr<plat::StdPicture> value) { m_picCaption = std::move(value); }
    const std::shared_ptr<plat::StdPicture>& Borders() const { return m_picBorders; }
    void Borders(std::shared_ptr<plat::StdPicture> value) { m_picBorders = std::move(value); }
    plat::COLORREF ActiveCaptionColor() const { return m_oActiveCaptionColor; }
    void ActiveCaptionColor(plat::COLORREF value) { m_oActiveCaptionColor = value; }
    plat::COLORREF InActiveCaptionColor() const { return m_oInActiveCaptionColor; }
    void InActiveCaptionColor(plat::COLORREF value) { m_oInActiveCaptionColor = value; }
    const std::shared_ptr<plat::StdFont>& CaptionFont() const { return m_fntCaption; }
    void CaptionFont(std::shared_ptr<plat::StdFont> value) { m_fntCaption = std::move(value); }
    plat::COLORREF ActiveMenuColor() const { return m_oActiveMenuColor; }
    void ActiveMenuColor(plat::COLORREF value) { m_oActiveMenuColor = value; }
    plat::COLORREF ActiveMenuColorOver() const { return m_oActiveMenuColorOver; }
    void ActiveMenuColorOver(plat::COLORREF value) { m_oActiveMenuColorOver = value; }
    plat::COLORREF InActiveMenuColor() const { return m_oInActiveMenuColor; }
    void InActiveMenuColor(plat::COLORREF value) { m_oInActiveMenuColor = value; }
    plat::COLORREF MenuBackgroundColor() const { return m_oMenuBackgroundColor; }
    void MenuBackgroundColor(plat::COLORREF value) { m_oMenuBackgroundColor = value; }
    const std::shared_ptr<plat::StdFont>& MenuFont() const { return m_fntMenu; }
    void MenuFont(std::shared_ptr<plat::StdFont> value) { m_fntMenu = std::move(value); }
    bool BorderHasInactiveVersion() const { return m_bBorderHasInactiveVersion; }
    void BorderHasInactiveVersion(bool value) { m_bBorderHasInactiveVersion = value; }
    int32_t LeftBorderWidth() const { return m_lLeftBorderWidth; }
    void LeftBorderWidth(int32_t value) { m_lLeftBorderWidth = value; }
    int32_t RightBorderWidth() const { return m_lRightBorderWidth; }
    void RightBorderWidth(int32_t value) { m_lRightBorderWidth = value; }
    int32_t TopSizingBorderHeight() const { return m_lTopSizingBorderHeight; }
    void TopSizingBorderHeight(int32_t value) { m_lTopSizingBorderHeight = value; }
    int32_t BottomSizingBorderHeight() const { return m_lBottomSizingBorderHeight; }
    void BottomSizingBorderHeight(int32_t value) { m_lBottomSizingBorderHeight = value; }
    bool DrawTitle() const { return m_bDrawTitle; }
    void DrawTitle(bool value) { m_bDrawTitle = value; }
    int32_t TitleStartOffsetY() const { return m_lTitleStartOffsetY; }
    void TitleStartOffsetY(int32_t value) { m_lTitleStartOffsetY = value; }
    bool ControlButtonHasInactiveVersion() const { return m_bControlButtonHasInactiveVersion; }
    void ControlButtonHasInactiveVersion(bool value) { m_bControlButtonHasInactiveVersion = value; }
    bool CustomControlButtonPosition() const { return m_bCustomControlButtonPosition; }
    void CustomControlButtonPosition(bool value) { m_bCustomControlButtonPosition = value; }
    int32_t ControlButtonOffsetX() const { return m_lControlButtonOffsetX; }
    void ControlButtonOffsetX(int32_t value) { m_lControlButtonOffsetX = value; }
    int32_t ControlButtonOffsetY() const { return m_lControlButtonOffsetY; }
    void ControlButtonOffsetY(int32_t value) { m_lControlButtonOffsetY = value; }
    int32_t MenuStartOffsetY() const { return m_lMenuStartOffsetY; }
    void MenuStartOffsetY(int32_t value) { m_lMenuStartOffsetY = value; }
    int32_t MenuStartOffsetX() const { return m_lMenuStartOffsetX; }
    void MenuStartOffsetX(int32_t value) { m_lMenuStartOffsetX = value; }
    const std::string& Name() const { return m_sName; }
    void Name(std::string value) { m_sName = std::move(value); }
    bool Colourise() const { return m_bColourise; }
    void Colourise(bool value) { m_bColourise = value; }
    float Hue() const { return m_fHue; }
    void Hue(float value) { m_fHue = value; }
    float Saturation() const { return m_fSaturation; }
    void Saturation(float value) { m_fSaturation = value; }
    bool AdjustRGB() const { return m_bAdjustRGB; }
    void AdjustRGB(bool value) { m_bAdjustRGB = value; }
    float PercentRed() const { return m_fPercentRed; }
    void PercentRed(float value) { m_fPercentRed = value; }
    float PercentBlue() const { return m_fPercentBlue; }
    void PercentBlue(float value) { m_fPercentBlue = value; }
    float PercentGreen() const { return m_fPercentGreen; }
    void PercentGreen(float value) { m_fPercentGreen = value; }
    plat::COLORREF TransparentColor() const { return m_oTransparentColor; }
    void TransparentColor(plat::COLORREF value) { m_oTransparentColor = value; }
    // 0: the painter draws the window's non-client area; 1: the owner does.
    int32_t Method() const { return m_lMethod; }
    void Method(int32_t value) { m_lMethod = value; }

  private:
    // One element of the definition and the properties its attributes carry,
    // shared by Restore and Store so that both speak the same form.
    struct XmlElement;
    static const std::vector<XmlElement>& XmlForm();

    void Reset();
    void ReadElement(const pugi::xml_node& element, const XmlElement& form);
    void WriteElement(pugi::xml_node& parent, const XmlElement& form) const;

    int32_t m_lButtonWidth = 0;
    int32_t m_lButtonHeight = 0;
    int32_t m_lActiveLeftEnd = 0;
    int32_t m_lActiveRightStart = 0;
    int32_t m_lActiveRightEnd = 0;
    int32_t m_lInactiveOffset = 0;
    std::shared_ptr<plat::StdPicture> m_picCaption;
    std::shared_ptr<plat::StdPicture> m_picBorders;
    plat::COLORREF m_oActiveCaptionColor = 0;
    plat::COLORREF m_oInActiveCaptionColor = 0;
    std::shared_ptr<plat::StdFont> m_fntCaption;
    plat::COLORREF m_oActiveMenuColor = 0;
    plat::COLORREF m_oActiveMenuColorOver = 0;
    plat::COLORREF m_oInActiveMenuColor = 0;
    plat::COLORREF m_oMenuBackgroundColor = 0;
    std::shared_ptr<plat::StdFont> m_fntMenu;
    bool m_bBorderHasInactiveVersion = false;
    int32_t m_lLeftBorderWidth = 0;
    int32_t m_lRightBorderWidth = 0;
    int32_t m_lTopSizingBorderHeight = 0;
    int32_t m_lBottomSizingBorderHeight = 0;
    bool m_bDrawTitle = false;
    int32_t m_lTitleStartOffsetY = 0;
    bool m_bControlButtonHasInactiveVersion = false;
    bool m_bCustomControlButtonPosition = false;
    int32_t m_lControlButtonOffsetX = 0;
    int32_t m_lControlButtonOffsetY = 0;
    int32_t m_lMenuStartOffsetY = 0;
    int32_t m_lMenuStartOffsetX = 0;
    std::string m_sName;
    bool m_bColourise = false;
    float m_fHue = 0.0f;
    float m_fSaturation = 0.0f;
    bool m_bAdjustRGB = false;
    float m_fPercentRed = 0.0f;
    float m_fPercentBlue = 0.0f;
    float m_fPercentGreen = 0.0f;
    plat::COLORREF m_oTransparentColor = 0;
    int32_t m_lMethod = 0;
};
