// The skin record's reset step and its XML form. Numbers are read and written
// with std::from_chars and std::to_chars, which know no locale: a definition
// always has "." as its decimal point, whatever the user's settings.
#include "skin/cSkinConfiguration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <system_error>
#include <variant>

#include "platform/shell/ErrObject.h"
#include "platform/shell/Utf8.h"

using plat::COLORREF;

// One element of the definition: its name, its attributes in the order Store
// writes them (each naming the property it carries, whose type gives the
// value's kind), the font property its Font child carries, and its own child
// elements.
struct cSkinConfiguration::XmlElement {
    using Field = std::variant<int32_t cSkinConfiguration::*, COLORREF cSkinConfiguration::*,
                               bool cSkinConfiguration::*, float cSkinConfiguration::*>;
    struct Attribute {
        const char* name;
        Field field;
    };

    const char* name;
    std::vector<Attribute> attributes;
    std::shared_ptr<plat::StdFont> cSkinConfiguration::*font = nullptr;
    std::vector<XmlElement> children = {};
};

namespace {

constexpr const char* kClassName = "cSkinConfiguration";
// The platform's own "Out of memory", raised unchanged like its other errors.
constexpr int32_t kErrOutOfMemory = 7;

// Blank text nodes between elements are dropped, but a Name made only of
// blanks keeps them. Line ends are read as they stand: Store writes a
// carriage return in a name as it is, and it must read back the same.
constexpr unsigned kParseOptions =
    (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;

[[noreturn]] void RaiseTypeMismatch() {
    throw plat::ErrObject(kErrTypeMismatch, "", "Type mismatch");
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips a run of digits at i; whether there was one.
bool SkipDigits(std::string_view text, size_t& i) {
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i > start;
}

// A decimal number: blanks around, an optional sign, digits with an optional
// "." fraction, an optional exponent. Anything else (thousands separators, a
// decimal comma, hexadecimal, "inf", "nan", nothing at all) is no number, and
// neither is one beyond the range of Number.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);

    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const size_t mantissa = i;
    bool digits = SkipDigits(text, i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits = SkipDigits(text, i) || digits;
    }
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (!SkipDigits(text, i)) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    Number value = 0;
    const auto [end, error] =
        std::from_chars(text.data() + mantissa, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

// An integer: a number rounded to the nearest integer (a half to the even
// neighbour) that fits 32 bits; never a wrapped value.
int32_t ReadInteger(std::string_view text) {
    const std::optional<double> number = ParseNumber<double>(text);
    if (!number) RaiseTypeMismatch();
    const double rounded = std::nearbyint(*number);
    if (!(rounded >= std::numeric_limits<int32_t>::min() &&
          rounded <= std::numeric_limits<int32_t>::max()))
        RaiseTypeMismatch();
    return static_cast<int32_t>(rounded);
}

// A single-precision decimal, read as a single directly so that what
// DecimalText wrote reads back as the same value.
float ReadSingle(std::string_view text) {
    const std::optional<float> number = ParseNumber<float>(text);
    if (!number) RaiseTypeMismatch();
    return *number;
}

// A font size: a decimal that fits where sizes are kept as 64-bit counts of
// ten-thousandths of a point.
double ReadFontSize(std::string_view text) {
    constexpr double kLargest = 922337203685477.5807;
    const std::optional<double> number = ParseNumber<double>(text);
    if (!number || std::fabs(*number) > kLargest) RaiseTypeMismatch();
    return *number;
}

// True exactly for "yes" in any case, with blanks around.
bool ReadBoolean(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i)
        if ((text[i] & ~0x20) != "YES"[i]) return false;
    return true;
}

std::string IntegerText(int32_t value) {
    return std::to_string(value);
}

// The shortest text that reads back as the same value: for a single, at most
// 7 significant digits wherever 7 are enough, up to 9 where they are not.
template <class Number>
std::string DecimalText(Number value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string();
}

const char* BooleanText(bool value) {
    return value ? "yes" : "no";
}

std::shared_ptr<plat::StdFont> ReadFont(const pugi::xml_node& element) {
    auto font = std::make_shared<plat::StdFont>();
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        const std::string_view value = attribute.value();
        if (name == "name")
            font->SetName(std::string(value));
        else if (name == "size")
            font->SetSize(ReadFontSize(value));
        else if (name == "bold")
            font->SetBold(ReadBoolean(value));
        else if (name == "italic")
            font->SetItalic(ReadBoolean(value));
        else if (name == "underline")
            font->SetUnderline(ReadBoolean(value));
        else if (name == "strikethrough")
            font->SetStrikethrough(ReadBoolean(value));
        else if (name == "charSet")
            font->SetCharset(ReadInteger(value));
    }
    return font;
}

void WriteFont(pugi::xml_node& parent, const plat::StdFont& font) {
    pugi::xml_node element = parent.append_child("Font");
    element.append_attribute("name").set_value(font.Name().c_str());
    element.append_attribute("size").set_value(DecimalText(font.Size()).c_str());
    element.append_attribute("bold").set_value(BooleanText(font.Bold()));
    element.append_attribute("italic").set_value(BooleanText(font.Italic()));
    element.append_attribute("underline").set_value(BooleanText(font.Underline()));
    element.append_attribute("strikethrough").set_value(BooleanText(font.Strikethrough()));
    element.append_attribute("charSet").set_value(IntegerText(font.Charset()).c_str());
}

// The character (not byte) position of a byte offset into UTF-8 text.
size_t CharacterPosition(std::string_view text, ptrdiff_t byteOffset) {
    const size_t end =
        std::min(text.size(), static_cast<size_t>(std::max<ptrdiff_t>(byteOffset, 0)));
    size_t characters = 0;
    for (size_t i = 0; i < end; ++characters) plat::utf8::DecodeNext(text, i);
    return characters;
}

class StringWriter : public pugi::xml_writer {
  public:
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
    std::string text;
};

}  // namespace

const std::vector<cSkinConfiguration::XmlElement>& cSkinConfiguration::XmlForm() {
    using S = cSkinConfiguration;
    static const std::vector<XmlElement> form = {
        {.name = "Caption",
         .attributes = {{"activeLeftEnd", &S::m_lActiveLeftEnd},
                        {"activeRightStart", &S::m_lActiveRightStart},
                        {"activeRightEnd", &S::m_lActiveRightEnd},
                        {"inactiveOffset", &S::m_lInactiveOffset},
                        {"activeColor", &S::m_oActiveCaptionColor},
                        {"inactiveColor", &S::m_oInActiveCaptionColor},
                        {"drawTitle", &S::m_bDrawTitle},
                        {"titleStartOffsetY", &S::m_lTitleStartOffsetY}},
         .font = &S::m_fntCaption},
        {.name = "Buttons",
         .attributes = {{"buttonWidth", &S::m_lButtonWidth},
                        {"buttonHeight", &S::m_lButtonHeight},
                        {"controlButtonHasInactiveVersion", &S::m_bControlButtonHasInactiveVersion},
                        {"customControlButtonPosition", &S::m_bCustomControlButtonPosition},
                        {"controlButtonOffsetX", &S::m_lControlButtonOffsetX},
                        {"controlButtonOffsetY", &S::m_lControlButtonOffsetY}}},
        {.name = "Menu",
         .attributes = {{"activeMenuColor", &S::m_oActiveMenuColor},
                        {"activeMenuColorOver", &S::m_oActiveMenuColorOver},
                        {"inActiveMenuColor", &S::m_oInActiveMenuColor},
                        {"menuBackgroundColor", &S::m_oMenuBackgroundColor},
                        {"menuStartOffsetY", &S::m_lMenuStartOffsetY},
                        {"menuStartOffsetX", &S::m_lMenuStartOffsetX}},
         .font = &S::m_fntMenu},
        {.name = "Borders",
         .attributes = {{"borderHasInactiveVersion", &S::m_bBorderHasInactiveVersion},
                        {"leftBorderWidth", &S::m_lLeftBorderWidth},
                        {"rightBorderWidth", &S::m_lRightBorderWidth},
                        {"topSizingBorderHeight", &S::m_lTopSizingBorderHeight},
                        {"bottomSizingBorderHeight", &S::m_lBottomSizingBorderHeight}}},
        {.name = "Effects",
         .attributes = {{"transparentColor", &S::m_oTransparentColor}},
         .children = {{.name = "Colourise",
                       .attributes = {{"active", &S::m_bColourise},
                                      {"hue", &S::m_fHue},
                                      {"saturation", &S::m_fSaturation}}},
                      {.name = "AdjustRGB",
                       .attributes = {{"active", &S::m_bAdjustRGB},
                                      {"percentRed", &S::m_fPercentRed},
                                      {"percentBlue", &S::m_fPercentBlue},
                                      {"percentGreen", &S::m_fPercentGreen}}}}},
    };
    return form;
}

cSkinConfiguration::cSkinConfiguration() {
    Reset();
}

void cSkinConfiguration::Reset() {
    // The geometry, the pictures and Method are left alone.
    m_oActiveCaptionColor = 0xCCCCCC;
    m_oInActiveCaptionColor = 0x999999;
    m_fntCaption = std::make_shared<plat::StdFont>("MS Sans Serif");
    m_oActiveMenuColor = 0;
    m_oActiveMenuColorOver = 0;
    m_oInActiveMenuColor = 0x808080;
    m_oMenuBackgroundColor = 0xFFFFFF;
    m_fntMenu = std::make_shared<plat::StdFont>("MS Sans Serif");
    m_bBorderHasInactiveVersion = false;
    m_lLeftBorderWidth = 0;
    m_lRightBorderWidth = 0;
    m_lTopSizingBorderHeight = 0;
    m_lBottomSizingBorderHeight = 0;
    m_bDrawTitle = true;
    m_lTitleStartOffsetY = 0;
    m_bControlButtonHasInactiveVersion = false;
    m_bCustomControlButtonPosition = false;
    m_lControlButtonOffsetX = 0;
    m_lControlButtonOffsetY = 0;
    m_lMenuStartOffsetY = 0;
    m_lMenuStartOffsetX = 0;
    m_sName.clear();
    m_bColourise = false;
    m_fHue = 0.0f;
    m_fSaturation = 0.0f;
    m_bAdjustRGB = false;
    m_fPercentRed = 0.0f;
    m_fPercentBlue = 0.0f;
    m_fPercentGreen = 0.0f;
    m_oTransparentColor = kNoColour;
}

void cSkinConfiguration::Restore(const std::string& sXml,
                                 std::shared_ptr<plat::StdPicture> picCaption,
                                 std::shared_ptr<plat::StdPicture> picBorders) {
    // Start from the reset values.
    Reset();

    // Parse the text; the parser's reason and the character where it gave up
    // go into the error.
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(sXml.data(), sXml.size(), kParseOptions, pugi::encoding_utf8);
    if (parsed.status == pugi::status_out_of_memory)
        throw plat::ErrObject(kErrOutOfMemory, "", "Out of memory");
    if (!parsed)
        plat::RaiseError(
            kErrDefinition, kClassName,
            "The XML document could not be loaded: " + std::string(parsed.description()) +
                " at position " + std::to_string(CharacterPosition(sXml, parsed.offset)));

    // The first NeoCaptionSkin element in document order, at any depth.
    const pugi::xml_node skin = document.select_node("//NeoCaptionSkin").node();
    if (!skin)
        plat::RaiseError(kErrDefinition, kClassName,
                         "NeoCaptionSkin element not found in XML document.");

    // Its children in document order, by name; other names are ignored.
    for (const pugi::xml_node child : skin.children()) {
        const std::string_view name = child.name();
        if (name == "Name") {
            // The text of its first child; no child at all is the empty name.
            m_sName = child.first_child().value();
            continue;
        }
        for (const XmlElement& form : XmlForm())
            if (name == form.name) ReadElement(child, form);
    }

    // The pictures, once everything else has been read.
    m_picCaption = std::move(picCaption);
    m_picBorders = std::move(picBorders);
}

void cSkinConfiguration::ReadElement(const pugi::xml_node& element, const XmlElement& form) {
    // The attributes in document order, each into its property.
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        for (const XmlElement::Attribute& known : form.attributes) {
            if (name != known.name) continue;
            const std::string_view value = attribute.value();
            std::visit(
                [&](auto field) {
                    using Value = std::remove_reference_t<decltype(this->*field)>;
                    if constexpr (std::is_same_v<Value, bool>)
                        this->*field = ReadBoolean(value);
                    else if constexpr (std::is_same_v<Value, float>)
                        this->*field = ReadSingle(value);
                    else if constexpr (std::is_same_v<Value, COLORREF>)
                        this->*field = static_cast<COLORREF>(ReadInteger(value));
                    else
                        this->*field = ReadInteger(value);
                },
                known.field);
        }
    }
    // The first Font child becomes the element's font.
    if (form.font != nullptr)
        if (const pugi::xml_node font = element.child("Font")) this->*form.font = ReadFont(font);
    // Its own child elements, in document order.
    for (const pugi::xml_node child : element.children())
        for (const XmlElement& inner : form.children)
            if (std::string_view(child.name()) == inner.name) ReadElement(child, inner);
}

std::string cSkinConfiguration::Store() const {
    pugi::xml_document document;
    pugi::xml_node skin = document.append_child("NeoCaptionSkin");
    skin.append_child("Name").text().set(m_sName.c_str());
    for (const XmlElement& form : XmlForm()) WriteElement(skin, form);

    StringWriter writer;
    document.save(writer, "\t", pugi::format_indent | pugi::format_no_declaration,
                  pugi::encoding_utf8);
    return writer.text;
}

void cSkinConfiguration::WriteElement(pugi::xml_node& parent, const XmlElement& form) const {
    pugi::xml_node element = parent.append_child(form.name);
    for (const XmlElement::Attribute& attribute : form.attributes) {
        const std::string text = std::visit(
            [&](auto field) -> std::string {
                const auto value = this->*field;
                using Value = std::remove_const_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, bool>)
                    return BooleanText(value);
                else if constexpr (std::is_same_v<Value, float>)
                    return DecimalText(value);
                else
                    // Colours too, as signed 32-bit numbers: no colour is -1.
                    return IntegerText(static_cast<int32_t>(value));
            },
            attribute.field);
        element.append_attribute(attribute.name).set_value(text.c_str());
    }
    // A font property cleared by its caller has no Font element.
    if (form.font != nullptr && this->*form.font != nullptr)
        WriteFont(element, *(this->*form.font));
    for (const XmlElement& inner : form.children) WriteElement(element, inner);
}
