// cSkinConfiguration: the reset values, the definition Store writes (element
// tree, attribute order, value encodings), Restore of every property and of
// Store's own output, value conversions and their errors, the two definition
// errors, where the NeoCaptionSkin element may be, large inputs, and decimals
// under a locale whose decimal separator is a comma.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/host/testdriver/TestDriver.h"
#include "platform/shell/ErrObject.h"
#include "platform/win/Win.h"
#include "skin/cSkinConfiguration.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

// The error number that both definition errors carry: text that does not load as XML, and a
// document with no NeoCaptionSkin element. It is held as a signed 32-bit value because
// error->Number() is compared against it directly.
constexpr int32_t kDefinitionError = static_cast<int32_t>(0x80040619);

// Formats a number in its shortest round-trip form with std::to_chars, which ignores the C locale.
// 9.5 gives "9.5" and 0.25f gives "0.25", where std::to_string would give "0.250000" or a comma
// under some locales. 64 characters hold any float or double in this form. to_chars writes no
// terminator, so result.ptr marks the end of the text.
template <class Number>
std::string Text(Number value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Gives a font as one comparable line: name, size, only the flags that are set, then the charset,
// e.g. "Tahoma 9.5 bold underline charset 238". A null font gives "none", so a missing font shows
// up as a mismatch instead of a crash.
std::string Describe(const std::shared_ptr<StdFont>& font) {
    if (!font) return "none";
    return font->Name() + " " + Text(font->Size()) + (font->Bold() ? " bold" : "") +
           (font->Italic() ? " italic" : "") + (font->Underline() ? " underline" : "") +
           (font->Strikethrough() ? " strikethrough" : "") + " charset " +
           std::to_string(font->Charset());
}

// Prints a COLORREF as a signed 32-bit number, the way the definition writes colours. Values with
// the high bit set therefore come out negative, e.g. InActiveMenuColor -2147483633 and the reset
// TransparentColor -1.
std::string Colour(COLORREF c) {
    return std::to_string(static_cast<int32_t>(c));
}

// Every property that the definition carries, in declaration order.
std::vector<std::string> Describe(const cSkinConfiguration& s) {
    // Vectors are compared element by element, so this order is part of every expectation.
    // AnEmptyDefinitionResetsAndKeepsTheGeometry relies on the first six entries being the
    // geometry values.
    return {
        "ButtonWidth " + std::to_string(s.ButtonWidth()),
        "ButtonHeight " + std::to_string(s.ButtonHeight()),
        "ActiveLeftEnd " + std::to_string(s.ActiveLeftEnd()),
        "ActiveRightStart " + std::to_string(s.ActiveRightStart()),
        "ActiveRightEnd " + std::to_string(s.ActiveRightEnd()),
        "InactiveOffset " + std::to_string(s.InactiveOffset()),
        "ActiveCaptionColor " + Colour(s.ActiveCaptionColor()),
        "InActiveCaptionColor " + Colour(s.InActiveCaptionColor()),
        "CaptionFont " + Describe(s.CaptionFont()),
        "ActiveMenuColor " + Colour(s.ActiveMenuColor()),
        "ActiveMenuColorOver " + Colour(s.ActiveMenuColorOver()),
        "InActiveMenuColor " + Colour(s.InActiveMenuColor()),
        "MenuBackgroundColor " + Colour(s.MenuBackgroundColor()),
        "MenuFont " + Describe(s.MenuFont()),
        "BorderHasInactiveVersion " + std::to_string(s.BorderHasInactiveVersion()),
        "LeftBorderWidth " + std::to_string(s.LeftBorderWidth()),
        "RightBorderWidth " + std::to_string(s.RightBorderWidth()),
        "TopSizingBorderHeight " + std::to_string(s.TopSizingBorderHeight()),
        "BottomSizingBorderHeight " + std::to_string(s.BottomSizingBorderHeight()),
        "DrawTitle " + std::to_string(s.DrawTitle()),
        "TitleStartOffsetY " + std::to_string(s.TitleStartOffsetY()),
        "ControlButtonHasInactiveVersion " + std::to_string(s.ControlButtonHasInactiveVersion()),
        "CustomControlButtonPosition " + std::to_string(s.CustomControlButtonPosition()),
        "ControlButtonOffsetX " + std::to_string(s.ControlButtonOffsetX()),
        "ControlButtonOffsetY " + std::to_string(s.ControlButtonOffsetY()),
        "MenuStartOffsetY " + std::to_string(s.MenuStartOffsetY()),
        "MenuStartOffsetX " + std::to_string(s.MenuStartOffsetX()),
        "Name " + s.Name(),
        "Colourise " + std::to_string(s.Colourise()),
        "Hue " + Text(s.Hue()),
        "Saturation " + Text(s.Saturation()),
        "AdjustRGB " + std::to_string(s.AdjustRGB()),
        "PercentRed " + Text(s.PercentRed()),
        "PercentBlue " + Text(s.PercentBlue()),
        "PercentGreen " + Text(s.PercentGreen()),
        "TransparentColor " + Colour(s.TransparentColor()),
    };
}

// The element tree of a definition, one element a line: name, attributes in
// order, text.
void Outline(const pugi::xml_node& element, const std::string& indent, std::string& out) {
    // The name is followed by the attributes in document order, so any change in the order Store
    // writes them is caught.
    out += indent + element.name();
    for (const pugi::xml_attribute a : element.attributes())
        out += std::string(" ") + a.name() + "=" + a.value();
    // text() is the first text or CDATA child; an element without one has no quoted part.
    if (element.text()) out += std::string(" \"") + element.text().get() + "\"";
    out += "\n";
    // Only element children get a line of their own. Text children are already shown through
    // text() above, and comments are left out.
    for (const pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element) Outline(child, indent + "  ", out);
}

// EXPECT_TRUE records a parse failure without stopping, so a malformed Store output fails the test
// and still yields whatever outline was built.
std::string Outline(const std::string& xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
    std::string out;
    // Every top-level node is outlined, including a declaration if one is present.
    // StoreWritesTheDefinitionInItsOrder checks separately that Store writes no declaration.
    for (const pugi::xml_node child : document.children()) Outline(child, "", out);
    return out;
}

// Runs f and returns a copy of the ErrObject it throws, or nullopt when nothing is thrown. Any
// other exception type passes through and fails the test.
template <class F>
std::optional<ErrObject> Raised(F&& f) {
    try {
        f();
    } catch (const ErrObject& e) {
        return e;
    }
    return std::nullopt;
}

// Makes a fragment the only root of a document, so the fragment's elements are direct children of
// NeoCaptionSkin.
std::string Definition(const std::string& inside) {
    return "<NeoCaptionSkin>" + inside + "</NeoCaptionSkin>";
}

// Every property away from its reset value, with attributes in another order
// than Store's, inside an outer element.
const char* const kFull = R"(<?xml version="1.0"?>
<Skins>
  <NeoCaptionSkin>
    <Name>Ocean &amp; Sky</Name>
    <Caption titleStartOffsetY="3" activeLeftEnd="14" activeRightStart="107" activeRightEnd="180"
             inactiveOffset="250" activeColor="129" inactiveColor="8421504" drawTitle="no">
      <Font name="Tahoma" size="9.5" bold="yes" italic="no" underline="yes" strikethrough="no" charSet="238"/>
    </Caption>
    <Buttons buttonWidth="11" buttonHeight="14" controlButtonHasInactiveVersion="yes"
             customControlButtonPosition="yes" controlButtonOffsetX="-10" controlButtonOffsetY="3"/>
    <Menu activeMenuColor="16757384" activeMenuColorOver="16777215" inActiveMenuColor="-2147483633"
          menuBackgroundColor="8010529" menuStartOffsetY="17" menuStartOffsetX="5">
      <Font name="Verdana" size="7.25" bold="no" italic="yes" underline="no" strikethrough="yes" charSet="0"/>
    </Menu>
    <Borders borderHasInactiveVersion="yes" leftBorderWidth="8" rightBorderWidth="7"
             topSizingBorderHeight="2" bottomSizingBorderHeight="4"/>
    <Effects transparentColor="16711935">
      <Colourise active="yes" hue="2.5" saturation="0.75"/>
      <AdjustRGB active="yes" percentRed="0.25" percentGreen="-0.5" percentBlue="1.125"/>
    </Effects>
  </NeoCaptionSkin>
</Skins>)";

// The Describe output expected after restoring kFull. "&amp;" in the name reads back as "&". Only
// the set font flags appear. PercentBlue comes before PercentGreen because Describe's order is
// used, not the attribute order in kFull.
const std::vector<std::string> kFullRecord = {
    "ButtonWidth 11",
    "ButtonHeight 14",
    "ActiveLeftEnd 14",
    "ActiveRightStart 107",
    "ActiveRightEnd 180",
    "InactiveOffset 250",
    "ActiveCaptionColor 129",
    "InActiveCaptionColor 8421504",
    "CaptionFont Tahoma 9.5 bold underline charset 238",
    "ActiveMenuColor 16757384",
    "ActiveMenuColorOver 16777215",
    "InActiveMenuColor -2147483633",
    "MenuBackgroundColor 8010529",
    "MenuFont Verdana 7.25 italic strikethrough charset 0",
    "BorderHasInactiveVersion 1",
    "LeftBorderWidth 8",
    "RightBorderWidth 7",
    "TopSizingBorderHeight 2",
    "BottomSizingBorderHeight 4",
    "DrawTitle 0",
    "TitleStartOffsetY 3",
    "ControlButtonHasInactiveVersion 1",
    "CustomControlButtonPosition 1",
    "ControlButtonOffsetX -10",
    "ControlButtonOffsetY 3",
    "MenuStartOffsetY 17",
    "MenuStartOffsetX 5",
    "Name Ocean & Sky",
    "Colourise 1",
    "Hue 2.5",
    "Saturation 0.75",
    "AdjustRGB 1",
    "PercentRed 0.25",
    "PercentBlue 1.125",
    "PercentGreen -0.5",
    "TransparentColor 16711935",
};

// Resetting the platform both before and after each test keeps state from one test from reaching
// the next.
class SkinConfiguration : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetPlatform(); }
    void TearDown() override { test::ResetPlatform(); }

    // Makes a bitmap-backed picture on a memory DC; the DC is deleted once the bitmap exists.
    // Tests compare pictures by shared_ptr identity, so each call gives a distinct object that can
    // be told apart from the rest.
    static std::shared_ptr<StdPicture> Picture(int w, int h) {
        const HDC dc = CreateCompatibleDC(nullptr);
        auto picture = std::make_shared<StdPicture>(CreateCompatibleBitmap(dc, w, h));
        DeleteDC(dc);
        return picture;
    }

    // A record whose every property, geometry included, is away from a new
    // record's values, holding two pictures.
    static cSkinConfiguration Filled() {
        // kFull also carries the six geometry values, so after this Restore nothing is at its
        // reset value.
        cSkinConfiguration s;
        s.Restore(kFull, Picture(3, 2), Picture(4, 2));
        // Method is set after Restore, so tests can check that a later Restore leaves it at 1.
        s.Method(1);
        return s;
    }
};

TEST_F(SkinConfiguration, NewRecordHasTheResetValues) {
    // A default-constructed record must match the reset values listed below. These are also what
    // Restore falls back to for anything a definition does not give.
    const cSkinConfiguration s;
    EXPECT_EQ(Describe(s), (std::vector<std::string>{
                               "ButtonWidth 0",
                               "ButtonHeight 0",
                               "ActiveLeftEnd 0",
                               "ActiveRightStart 0",
                               "ActiveRightEnd 0",
                               "InactiveOffset 0",
                               "ActiveCaptionColor 13421772",
                               "InActiveCaptionColor 10066329",
                               "CaptionFont MS Sans Serif 8.25 charset 0",
                               "ActiveMenuColor 0",
                               "ActiveMenuColorOver 0",
                               "InActiveMenuColor 8421504",
                               "MenuBackgroundColor 16777215",
                               "MenuFont MS Sans Serif 8.25 charset 0",
                               "BorderHasInactiveVersion 0",
                               "LeftBorderWidth 0",
                               "RightBorderWidth 0",
                               "TopSizingBorderHeight 0",
                               "BottomSizingBorderHeight 0",
                               "DrawTitle 1",
                               "TitleStartOffsetY 0",
                               "ControlButtonHasInactiveVersion 0",
                               "CustomControlButtonPosition 0",
                               "ControlButtonOffsetX 0",
                               "ControlButtonOffsetY 0",
                               "MenuStartOffsetY 0",
                               "MenuStartOffsetX 0",
                               "Name ",
                               "Colourise 0",
                               "Hue 0",
                               "Saturation 0",
                               "AdjustRGB 0",
                               "PercentRed 0",
                               "PercentBlue 0",
                               "PercentGreen 0",
                               "TransparentColor -1",
                           }));
    // Two fonts of their own, no pictures, the owner-draw method off.
    EXPECT_NE(s.CaptionFont(), s.MenuFont());
    EXPECT_EQ(s.Caption(), nullptr);
    EXPECT_EQ(s.Borders(), nullptr);
    EXPECT_EQ(s.Method(), 0);
}

TEST_F(SkinConfiguration, StoreWritesTheDefinitionInItsOrder) {
    // Only three properties change. Everything else in the outline shows the reset values and how
    // Store encodes them: booleans as yes/no, colours as signed decimals, font size 8.25.
    cSkinConfiguration s;
    s.ButtonWidth(11);
    // A negative value checks that Store writes the sign, as the inactiveOffset=-250 expectation
    // shows.
    s.InactiveOffset(-250);
    // Characters XML must escape. The parser decodes them back, so the outline shows the raw name;
    // a bad escape would fail to load or change the text.
    s.Name("Blue <&> \"Sky\"");
    const std::string xml = s.Store();
    // rfind at position 0 only matches at the start, so this fails on a declaration or on leading
    // whitespace.
    EXPECT_EQ(xml.rfind("<NeoCaptionSkin>", 0), 0u) << "no XML declaration";
    EXPECT_EQ(Outline(xml), R"(NeoCaptionSkin
  Name "Blue <&> "Sky""
  Caption activeLeftEnd=0 activeRightStart=0 activeRightEnd=0 inactiveOffset=-250 activeColor=13421772 inactiveColor=10066329 drawTitle=yes titleStartOffsetY=0
    Font name=MS Sans Serif size=8.25 bold=no italic=no underline=no strikethrough=no charSet=0
  Buttons buttonWidth=11 buttonHeight=0 controlButtonHasInactiveVersion=no customControlButtonPosition=no controlButtonOffsetX=0 controlButtonOffsetY=0
  Menu activeMenuColor=0 activeMenuColorOver=0 inActiveMenuColor=8421504 menuBackgroundColor=16777215 menuStartOffsetY=0 menuStartOffsetX=0
    Font name=MS Sans Serif size=8.25 bold=no italic=no underline=no strikethrough=no charSet=0
  Borders borderHasInactiveVersion=no leftBorderWidth=0 rightBorderWidth=0 topSizingBorderHeight=0 bottomSizingBorderHeight=0
  Effects transparentColor=-1
    Colourise active=no hue=0 saturation=0
    AdjustRGB active=no percentRed=0 percentBlue=0 percentGreen=0
)");
}

TEST_F(SkinConfiguration, RestoreReadsEveryPropertyAndTakesThePictures) {
    cSkinConfiguration s;
    const auto caption = Picture(3, 2), borders = Picture(4, 2);
    // Method is set before Restore to show that Restore does not touch it.
    s.Method(1);
    s.Restore(kFull, caption, borders);
    EXPECT_EQ(Describe(s), kFullRecord);
    // Restore keeps the very picture objects it is given, as pointer equality shows.
    EXPECT_EQ(s.Caption(), caption);
    EXPECT_EQ(s.Borders(), borders);
    EXPECT_EQ(s.Method(), 1);
}

TEST_F(SkinConfiguration, RestoreOfStoreReproducesTheRecord) {
    cSkinConfiguration original = Filled();
    // Texts that need escaping, non-ASCII letters, a name of blanks only, line
    // ends as they stand, a system-colour reference, a decimal that needs
    // more than 7 digits to read back as the same single.
    const std::vector<std::string> names = {"Blå \"<&>\" 'skin'", "   ", "", "a\r\nb\rc\n"};
    // The same other changes are applied on every pass, so each name is tested against an
    // otherwise identical record.
    for (const std::string& name : names) {
        original.Name(name);
        original.CaptionFont()->SetName("Ünïcödé & <font>");
        original.InActiveCaptionColor(kSysHighlight);
        // One third written with too few digits would read back as a different single, so this
        // checks Store writes enough digits to round-trip.
        original.Hue(1.0f / 3.0f);
        cSkinConfiguration copy;
        copy.Restore(original.Store(), nullptr, nullptr);
        EXPECT_EQ(Describe(copy), Describe(original)) << original.Store();
        // Storing the copy must give the same bytes as storing the original, not just an equal
        // record.
        EXPECT_EQ(copy.Store(), original.Store());
    }
}

// Only "yes" counts as true: letter case is ignored and surrounding blanks are trimmed. Anything
// else, including "true", "1" and the empty text, reads as false without raising, because an error
// would escape Restore and fail the test.
TEST_F(SkinConfiguration, BooleansAreYesInAnyCaseWithBlanksAround) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"yes", true}, {"YES", true},   {"yEs", true},   {"  Yes  ", true},
                 {"no", false}, {"true", false}, {"1", false},    {"-1", false},
                 {"", false},   {"ye s", false}, {"yes!", false}, {"yess", false}};
    for (const auto& c : cases) {
        cSkinConfiguration s;
        s.Restore(Definition(std::string("<Caption drawTitle=\"") + c.text + "\"/>"), nullptr,
                  nullptr);
        EXPECT_EQ(s.DrawTitle(), c.value) << "'" << c.text << "'";
    }
}

// Halves round to the even integer: 2.5 to 2, 3.5 to 4, -2.5 to -2. The result must fit int32_t.
// -2147483648.5 rounds to the even INT32_MIN and is accepted, while 2147483647.5 rounds to
// 2147483648 and is refused. Exponents are read, but hex, grouping commas, inf and nan are not.
TEST_F(SkinConfiguration, IntegersRoundHalfToEvenAndMustFit32Bits) {
    const struct {
        const char* text;
        std::optional<int32_t> value;  // none: the conversion error
    } cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {"  12  ", 12},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"0.49", 0},
        {"1e3", 1000},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483648.5", INT32_MIN},
        {"2147483647.5", std::nullopt},  // rounds to 2^31
        {"2147483648", std::nullopt},
        {"4294967295", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1e10", std::nullopt},
        {"1e999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"1,000", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
    };
    for (const auto& c : cases) {
        cSkinConfiguration s;
        const std::string xml =
            Definition(std::string("<Caption activeLeftEnd=\"") + c.text + "\"/>");
        // A conversion error has to surface as an ErrObject from Restore, or Raised returns
        // nullopt and the case fails.
        const auto error = Raised([&] { s.Restore(xml, nullptr, nullptr); });
        if (c.value) {
            EXPECT_FALSE(error) << c.text;
            EXPECT_EQ(s.ActiveLeftEnd(), *c.value) << c.text;
        } else {
            ASSERT_TRUE(error) << c.text;
            EXPECT_EQ(error->Number(), kErrTypeMismatch) << c.text;
            // Conversion errors carry an empty Source, unlike the definition errors, which name
            // the class.
            EXPECT_EQ(error->Source(), "");
        }
    }
}

// Decimals are read as single-precision values. 1e39 and -1e39 are past the float range of about
// 3.4e38, so they are refused instead of turning into infinity. A comma separator is refused, as
// is a second point.
TEST_F(SkinConfiguration, DecimalsUseAPointAndMustFitASingle) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"0.5", 0.5f},
        {"-1.25", -1.25f},
        {"3", 3.0f},
        {".5", 0.5f},
        {"2.", 2.0f},
        {" 1e-1 ", 0.1f},
        {"4.0E+0", 4.0f},
        {"0,5", std::nullopt},
        {"1.5.0", std::nullopt},
        {"1e39", std::nullopt},
        {"-1e39", std::nullopt},
        {"", std::nullopt},
        {"half", std::nullopt},
    };
    for (const auto& c : cases) {
        cSkinConfiguration s;
        const std::string xml =
            Definition(std::string("<Effects><Colourise hue=\"") + c.text + "\"/></Effects>");
        const auto error = Raised([&] { s.Restore(xml, nullptr, nullptr); });
        if (c.value) {
            EXPECT_FALSE(error) << c.text;
            // Exact equality holds because text such as " 1e-1 " must round to the same single as
            // the literal 0.1f.
            EXPECT_EQ(s.Hue(), *c.value) << c.text;
        } else {
            ASSERT_TRUE(error) << c.text;
            EXPECT_EQ(error->Number(), kErrTypeMismatch) << c.text;
        }
    }
}

// Properties are read in order until the bad one. The Name and activeLeftEnd are set.
// activeRightStart "x" raises, so activeRightEnd keeps its earlier 99, being geometry that is not
// reset. Borders is never reached, so LeftBorderWidth keeps its reset 0. The previous Caption
// picture also stays rather than being replaced by the new one.
TEST_F(SkinConfiguration, ConversionErrorStopsRestoreKeepingWhatWasRead) {
    cSkinConfiguration s;
    const auto previous = Picture(1, 1);
    s.Caption(previous);
    s.ActiveRightEnd(99);
    const auto error = Raised([&] {
        s.Restore(Definition("<Name>Read</Name>"
                             "<Caption activeLeftEnd=\"5\" activeRightStart=\"x\" "
                             "activeRightEnd=\"9\"/>"
                             "<Borders leftBorderWidth=\"8\"/>"),
                  Picture(2, 2), Picture(2, 2));
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), kErrTypeMismatch);
    EXPECT_EQ(error->Description(), "Type mismatch");
    EXPECT_EQ(s.Name(), "Read");
    EXPECT_EQ(s.ActiveLeftEnd(), 5);
    EXPECT_EQ(s.ActiveRightEnd(), 99) << "read after the error";
    EXPECT_EQ(s.LeftBorderWidth(), 0) << "read after the error";
    EXPECT_EQ(s.Caption(), previous);

    // A font attribute that is no number stops it as well.
    EXPECT_TRUE(Raised(
        [&] { s.Restore(Definition("<Menu><Font size=\"big\"/></Menu>"), nullptr, nullptr); }));
}

TEST_F(SkinConfiguration, TextThatIsNotXmlRaisesTheLoadError) {
    // Each case fails while loading: empty text, plain text, an unclosed or mismatched tag, an
    // unquoted or unterminated attribute, an unterminated comment.
    const char* const cases[] = {
        "",
        "not xml at all",
        "<NeoCaptionSkin>",
        "<NeoCaptionSkin><Name>x</Nme></NeoCaptionSkin>",
        "<NeoCaptionSkin><Caption activeLeftEnd=5/></NeoCaptionSkin>",
        "<NeoCaptionSkin><Caption activeLeftEnd=\"5/></NeoCaptionSkin>",
        "<NeoCaptionSkin></Other>",
        "<?xml version=\"1.0\"?><!-- unterminated",
    };
    for (const char* xml : cases) {
        // Starting from a filled record shows what the failed Restore resets and what it keeps.
        cSkinConfiguration s = Filled();
        const auto caption = s.Caption();
        const auto error = Raised([&] { s.Restore(xml, Picture(1, 1), Picture(1, 1)); });
        ASSERT_TRUE(error) << xml;
        EXPECT_EQ(error->Number(), kDefinitionError);
        EXPECT_EQ(error->Source(), "ZeltoTask.cSkinConfiguration");
        EXPECT_EQ(error->Description().rfind("The XML document could not be loaded: ", 0), 0u)
            << error->Description();
        EXPECT_NE(error->Description().find(" at position "), std::string::npos);
        // The record is reset; geometry and pictures stay.
        EXPECT_EQ(s.ActiveCaptionColor(), 0xCCCCCCu) << xml;
        EXPECT_EQ(s.Name(), "");
        EXPECT_EQ(s.ButtonWidth(), 11);
        // The old picture stays; the new one passed in is not taken when loading fails.
        EXPECT_EQ(s.Caption(), caption);
    }
}

// In UTF-8 each of the three letters takes two bytes, so the same point lies three bytes later.
// Equal descriptions mean the position is counted in characters, not bytes.
TEST_F(SkinConfiguration, LoadErrorGivesThePositionInCharacters) {
    // Three two-byte letters before the mismatched end tag: the position is
    // the same as with three one-byte letters.
    const auto description = [](const char* xml) {
        cSkinConfiguration s;
        const auto error = Raised([&] { s.Restore(xml, nullptr, nullptr); });
        return error ? error->Description() : std::string("nothing raised");
    };
    const std::string ascii = description("<N><Name>abc</Nme></N>");
    EXPECT_EQ(description("<N><Name>äöü</Nme></N>"), ascii);
    // 14 is the position expected for this document under character counting.
    EXPECT_NE(ascii.find(" at position 14"), std::string::npos) << ascii;
}

TEST_F(SkinConfiguration, DefinitionWithoutTheElementRaisesNotFound) {
    // The element match is case-sensitive and only counts elements. A lowercase name, a
    // commented-out element, an attribute value and text that spell the name all fail.
    const char* const cases[] = {
        "<Skins/>",
        "<Skins><neocaptionskin/></Skins>",
        "<Skins><!-- <NeoCaptionSkin/> --></Skins>",
        "<Skins x=\"NeoCaptionSkin\">NeoCaptionSkin</Skins>",
    };
    for (const char* xml : cases) {
        cSkinConfiguration s = Filled();
        const auto error = Raised([&] { s.Restore(xml, nullptr, nullptr); });
        ASSERT_TRUE(error) << xml;
        EXPECT_EQ(error->Number(), kDefinitionError);
        EXPECT_EQ(error->Source(), "ZeltoTask.cSkinConfiguration");
        EXPECT_EQ(error->Description(), "NeoCaptionSkin element not found in XML document.");
        // kNoColour is the reset TransparentColor, so the record was reset before the element was
        // searched for.
        EXPECT_EQ(s.TransparentColor(), cSkinConfiguration::kNoColour) << xml;
        // nullptr was passed for both pictures, yet the filled record's picture stays, so a failed
        // Restore takes no pictures.
        EXPECT_NE(s.Caption(), nullptr);
    }
}

TEST_F(SkinConfiguration, TheFirstElementInDocumentOrderIsReadAtAnyDepth) {
    // 100000 levels of nesting check that the search has no depth limit and still succeeds on a
    // tree this deep.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    deep += Definition("<Name>deep</Name>");
    for (int i = 0; i < 100000; ++i) deep += "</a>";
    const struct {
        std::string xml;
        const char* name;
    } cases[] = {
        {"<x><y>" + Definition("<Name>first</Name>") + "</y>" + Definition("<Name>second</Name>") +
             "</x>",
         "first"},
        {Definition("<Name>outer</Name>" + Definition("<Name>inner</Name>")), "outer"},
        {deep, "deep"},
    };
    for (const auto& c : cases) {
        cSkinConfiguration s;
        s.Restore(c.xml, nullptr, nullptr);
        EXPECT_EQ(s.Name(), c.name);
    }
}

TEST_F(SkinConfiguration, OnlyTheFirstFontChildIsRead) {
    cSkinConfiguration s;
    // Only the first Font element child of Caption is read. The other element before it is
    // skipped. The second Font is never converted, so its "nonsense" size raises nothing.
    s.Restore(Definition("<Caption><Other/><Font name=\"First\" size=\"10\"/>"
                         "<Font name=\"Second\" size=\"nonsense\"/></Caption>"),
              nullptr, nullptr);
    EXPECT_EQ(Describe(s.CaptionFont()), "First 10 charset 0");
    // A Font element anywhere else is not the caption's.
    s.Restore(Definition("<Font name=\"Loose\"/><Caption><Inner><Font name=\"Deep\"/></Inner>"
                         "</Caption>"),
              nullptr, nullptr);
    EXPECT_EQ(s.CaptionFont()->Name(), "MS Sans Serif");
}

TEST_F(SkinConfiguration, AnEmptyDefinitionResetsAndKeepsTheGeometry) {
    cSkinConfiguration s = Filled();
    const auto caption = Picture(5, 5), borders = Picture(6, 6);
    // An element with no content resets everything except the geometry. It still takes the new
    // pictures and leaves Method alone.
    s.Restore("<NeoCaptionSkin/>", caption, borders);
    std::vector<std::string> expected = Describe(cSkinConfiguration());
    // The six geometry values are not reset.
    for (size_t i = 0; i < 6; ++i) expected[i] = kFullRecord[i];
    EXPECT_EQ(Describe(s), expected);
    EXPECT_EQ(s.Caption(), caption);
    EXPECT_EQ(s.Borders(), borders);
    EXPECT_EQ(s.Method(), 1);
}

// A Name holding only an element, or nothing at all, reads as "". Blanks are kept, CDATA is taken
// raw and character references are decoded. With two Name elements the later one wins.
TEST_F(SkinConfiguration, NameIsTheTextOfItsFirstChild) {
    const struct {
        const char* inside;
        const char* name;
    } cases[] = {
        {"<Name/>", ""},
        {"<Name></Name>", ""},
        {"<Name><b>bold</b></Name>", ""},
        {"<Name>  two  blanks  </Name>", "  two  blanks  "},
        {"<Name>   </Name>", "   "},
        {"<Name><![CDATA[<raw>]]></Name>", "<raw>"},
        {"<Name>&#x65E5;&#x672C; &lt;1&gt;</Name>", "日本 <1>"},
        {"<Name>a</Name><Name>b</Name>", "b"},
    };
    for (const auto& c : cases) {
        cSkinConfiguration s;
        // Setting a name first shows that Restore replaces it even with an empty one.
        s.Name("previous");
        s.Restore(Definition(c.inside), nullptr, nullptr);
        EXPECT_EQ(s.Name(), c.name) << c.inside;
    }
}

// Element and attribute names must match exactly in case. Unknown ones are ignored, including
// their invalid values such as "x", which are never converted and so raise nothing. A Name inside
// another element is not the record's.
TEST_F(SkinConfiguration, UnknownAndMiscasedNamesAreIgnored) {
    cSkinConfiguration s;
    s.Restore(Definition("<caption activeLeftEnd=\"5\"/><Caption ActiveLeftEnd=\"6\" "
                         "activeleftend=\"x\" unknown=\"x\"/><Extra activeLeftEnd=\"x\">"
                         "<Name>not mine</Name></Extra><Effects><colourise active=\"yes\"/>"
                         "</Effects>"),
              nullptr, nullptr);
    EXPECT_EQ(Describe(s), Describe(cSkinConfiguration()));
}

TEST_F(SkinConfiguration, LargeInputsAreReadOrRefusedWhole) {
    // 10 << 20 is 10 MiB of text, and 1 << 20 digits is far beyond int32, single and double range.
    const std::string tenMegabytes(10 << 20, 'x');
    const std::string manyDigits(1 << 20, '7');
    // A fraction with a million trailing zeros must still read as exactly 0.5 and not be refused
    // or cut short.
    const std::string longFraction = "0.5" + std::string(1 << 20, '0');

    cSkinConfiguration s;
    s.Restore(Definition("<Name>" + tenMegabytes + "</Name>"), nullptr, nullptr);
    EXPECT_EQ(s.Name().size(), tenMegabytes.size());

    s.Restore("<Doc>" + tenMegabytes + Definition("<Name>after</Name>") + tenMegabytes + "</Doc>",
              nullptr, nullptr);
    EXPECT_EQ(s.Name(), "after");

    s.Restore(Definition("<Effects><Colourise hue=\"" + longFraction + "\"/></Effects>"), nullptr,
              nullptr);
    EXPECT_EQ(s.Hue(), 0.5f);

    s.Restore(Definition("<Caption><Font name=\"" + tenMegabytes + "\"/></Caption>"), nullptr,
              nullptr);
    EXPECT_EQ(s.CaptionFont()->Name().size(), tenMegabytes.size());

    // Each overlong number is refused as a whole with a type mismatch instead of being truncated,
    // whether it is an integer attribute, a single or a font size.
    for (const std::string& attribute :
         {"<Caption activeLeftEnd=\"" + manyDigits + "\"/>",
          "<Effects><Colourise hue=\"" + manyDigits + "\"/></Effects>",
          "<Caption><Font size=\"" + manyDigits + "\"/></Caption>"}) {
        const auto error = Raised([&] { s.Restore(Definition(attribute), nullptr, nullptr); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Number(), kErrTypeMismatch);
    }
}

// Puts the C library under a locale whose decimal separator is a comma: an
// installed one, or one made with localedef in `folder` (found through
// LOCPATH). Its name, or none when neither works. Only setlocale is asked:
// newlocale keeps the LOCPATH list it builds for good.
std::optional<std::string> UseCommaLocale(const fs::path& folder) {
    // Installed locales are tried first, so localedef runs only when none of them exists.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_ALL, name) != nullptr) return name;
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    // system returns -1 only when no shell could be started. A localedef that ran but failed is
    // caught by the setlocale below.
    if (std::system(command.c_str()) == -1) return std::nullopt;
    // LOCPATH points the C library at the folder where localedef wrote the locale.
    setenv("LOCPATH", folder.c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) return "de_DE.UTF-8";
    // LOCPATH is cleared again when the locale is still unavailable, so it does not affect later
    // tests.
    unsetenv("LOCPATH");
    return std::nullopt;
}

TEST_F(SkinConfiguration, DecimalsUseAPointUnderACommaLocale) {
    // The process id keeps runs happening at the same time from sharing one folder.
    const fs::path folder =
        fs::temp_directory_path() / ("zelto-locale-" + std::to_string(getpid()));
    fs::create_directories(folder);
    if (!UseCommaLocale(folder)) {
        fs::remove_all(folder);
        GTEST_SKIP() << "no locale with a decimal comma is installed and localedef cannot make one";
    }
    char formatted[16];
    // A comma in printf output confirms the comma locale really governs the C library.
    std::snprintf(formatted, sizeof formatted, "%.1f", 0.5);
    EXPECT_STREQ(formatted, "0,5") << "the comma locale is in force";

    cSkinConfiguration s;
    s.Restore(Definition("<Effects><Colourise hue=\"0.5\" saturation=\"0.25\"/></Effects>"
                         "<Caption><Font size=\"9.75\"/></Caption>"),
              nullptr, nullptr);
    // Every value is captured while the comma locale is in force. The checks run only after the C
    // locale, LOCPATH and the folder are restored, so the locale does not outlast this test.
    const float hue = s.Hue(), saturation = s.Saturation();
    const double size = s.CaptionFont()->Size();
    const std::string xml = s.Store();
    // "0,5" must still be refused under the comma locale, which shows that reading does not follow
    // the locale's separator.
    const bool commaRefused =
        Raised([&] {
            s.Restore(Definition("<Effects><Colourise hue=\"0,5\"/></Effects>"), nullptr, nullptr);
        }).has_value();

    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    fs::remove_all(folder);

    EXPECT_EQ(hue, 0.5f);
    EXPECT_EQ(saturation, 0.25f);
    EXPECT_EQ(size, 9.75);
    // Store must write points under the comma locale, and the values must read back unchanged.
    EXPECT_NE(xml.find("hue=\"0.5\" saturation=\"0.25\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("size=\"9.75\""), std::string::npos) << xml;
    EXPECT_TRUE(commaRefused);
}

}  // namespace
