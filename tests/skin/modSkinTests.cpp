// LoadSkin: the skin's two pictures from its folder under Skins and the
// program's fixed skin parameters; folder names taken as they are; skins that
// cannot be loaded (missing, empty, half, damaged, oversized) raise the
// picture loader's error and change nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/gdi/LoadPicture.h"
#include "platform/host/testdriver/TestDriver.h"
#include "platform/shell/ErrObject.h"
#include "skin/frmDummy.h"
#include "skin/modSkin.h"
#include "tests/skin/SkinFixtures.h"

namespace {

using namespace plat;
using namespace skintest;

class LoadSkin : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetPlatform();
        app_ = TemporaryFolder("zelto-skins");
        ASSERT_FALSE(app_.empty());
        test::SetAppFolder(app_.string());
    }
    void TearDown() override {
        test::ResetPlatform();
        fs::remove_all(app_);
    }

    fs::path Skin(const std::string& name) const { return app_ / "Skins" / name; }

    static void WriteBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path app_;
};

TEST_F(LoadSkin, FillsTheRecordWithThePicturesAndTheProgramParameters) {
    ASSERT_TRUE(MakeSkin(app_, "Blue"));
    cSkinConfiguration skin;
    skin.Hue(0.5f);  // not a parameter of the program: left as it was
    modSkin::LoadSkin("Blue", skin);

    frmDummy& dummy = frmDummy::Instance();
    EXPECT_FALSE(IsWindowVisible(dummy.hWnd()));
    ASSERT_NE(skin.Caption(), nullptr);
    ASSERT_NE(skin.Borders(), nullptr);
    EXPECT_EQ(skin.Caption(), dummy.picSkinCaption.Picture());
    EXPECT_EQ(skin.Borders(), dummy.picSkinBorder.Picture());
    EXPECT_EQ(skin.Caption()->Width(), kCaptionWidth);
    EXPECT_EQ(skin.Caption()->Height(), kCaptionHeight);
    EXPECT_EQ(skin.Borders()->Width(), kBordersWidth);
    EXPECT_EQ(skin.Borders()->Height(), kBordersHeight);

    // One font for title and menu: changing it through one changes both.
    ASSERT_EQ(skin.CaptionFont(), skin.MenuFont());
    EXPECT_EQ(skin.CaptionFont()->Name(), "Tahoma");
    EXPECT_EQ(skin.CaptionFont()->Size(), 8.0);
    EXPECT_FALSE(skin.CaptionFont()->Bold());
    EXPECT_EQ(skin.CaptionFont()->Charset(), 0);
    skin.CaptionFont()->SetName("Other");
    EXPECT_EQ(skin.MenuFont()->Name(), "Other");

    const struct {
        const char* property;
        int64_t value, expected;
    } values[] = {
        {"ActiveCaptionColor", skin.ActiveCaptionColor(), RGB(129, 0, 0)},
        {"InActiveCaptionColor", skin.InActiveCaptionColor(), RGB(129, 0, 0)},
        {"DrawTitle", skin.DrawTitle(), true},
        {"ActiveMenuColor", skin.ActiveMenuColor(), RGB(136, 178, 255)},
        {"InActiveMenuColor", skin.InActiveMenuColor(), RGB(136, 178, 255)},
        {"ActiveMenuColorOver", skin.ActiveMenuColorOver(), 0xFFFFFF},
        {"MenuBackgroundColor", skin.MenuBackgroundColor(), RGB(33, 59, 122)},
        {"BorderHasInactiveVersion", skin.BorderHasInactiveVersion(), true},
        {"ButtonHeight", skin.ButtonHeight(), 14},
        {"ButtonWidth", skin.ButtonWidth(), 11},
        {"ActiveLeftEnd", skin.ActiveLeftEnd(), 14},
        {"ActiveRightStart", skin.ActiveRightStart(), 107},
        {"ActiveRightEnd", skin.ActiveRightEnd(), 180},
        {"InactiveOffset", skin.InactiveOffset(), 250},
        {"LeftBorderWidth", skin.LeftBorderWidth(), 8},
        {"RightBorderWidth", skin.RightBorderWidth(), 8},
        {"ControlButtonHasInactiveVersion", skin.ControlButtonHasInactiveVersion(), true},
        {"CustomControlButtonPosition", skin.CustomControlButtonPosition(), true},
        {"ControlButtonOffsetX", skin.ControlButtonOffsetX(), -10},
        {"ControlButtonOffsetY", skin.ControlButtonOffsetY(), 3},
        {"TitleStartOffsetY", skin.TitleStartOffsetY(), 3},
        {"BottomSizingBorderHeight", skin.BottomSizingBorderHeight(), 2},
        {"TopSizingBorderHeight", skin.TopSizingBorderHeight(), 2},
        {"MenuStartOffsetY", skin.MenuStartOffsetY(), 17},
        {"MenuStartOffsetX", skin.MenuStartOffsetX(), 5},
        // Those of a new record.
        {"Colourise", skin.Colourise(), false},
        {"AdjustRGB", skin.AdjustRGB(), false},
        {"TransparentColor", skin.TransparentColor(), cSkinConfiguration::kNoColour},
        {"Method", skin.Method(), 0},
    };
    for (const auto& v : values) EXPECT_EQ(v.value, v.expected) << v.property;
    EXPECT_EQ(skin.Name(), "Blue");
    EXPECT_EQ(skin.Hue(), 0.5f);
}

TEST_F(LoadSkin, FolderNamesGoIntoThePathsUnchanged) {
    // Each skin's caption has its own width, so the picture tells which
    // folder was read. The empty name reads the two files in Skins itself.
    const std::string names[] = {"it's", "with  spaces ", "Blåbær", "日本語", "", "-dash"};
    int width = 200;
    for (const std::string& name : names) ASSERT_TRUE(MakeSkin(app_, name, ++width)) << name;
    width = 200;
    for (const std::string& name : names) {
        cSkinConfiguration skin;
        modSkin::LoadSkin(name, skin);
        EXPECT_EQ(skin.Name(), name);
        ASSERT_NE(skin.Caption(), nullptr);
        EXPECT_EQ(skin.Caption()->Width(), ++width) << name;
    }
}

TEST_F(LoadSkin, ASkinThatCannotBeLoadedChangesNothing) {
    ASSERT_TRUE(MakeSkin(app_, "Good"));
    const auto goodCaption = Skin("Good") / "captionbar.gif";
    const auto goodBorders = Skin("Good") / "borders.gif";
    std::ifstream in(goodCaption, std::ios::binary);
    const std::string gif{std::istreambuf_iterator<char>(in), {}};

    // The bad skins, each made by `make` in its folder.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        int32_t error;
    } cases[] = {
        {"Missing", [](const fs::path&) {}, kErrFileNotFound},
        {"Empty", [](const fs::path& f) { fs::create_directories(f); }, kErrFileNotFound},
        {"OnlyCaption",
         [&](const fs::path& f) {
             fs::create_directories(f);
             fs::copy_file(goodCaption, f / "captionbar.gif");
         },
         kErrFileNotFound},
        {"OnlyBorders",
         [&](const fs::path& f) {
             fs::create_directories(f);
             fs::copy_file(goodBorders, f / "borders.gif");
         },
         kErrFileNotFound},
        {"TruncatedBorders",
         [&](const fs::path& f) {
             fs::create_directories(f);
             fs::copy_file(goodCaption, f / "captionbar.gif");
             WriteBytes(f / "borders.gif", gif.substr(0, gif.size() / 2));
         },
         kErrInvalidPicture},
        {"GarbageCaption",
         [&](const fs::path& f) {
             fs::create_directories(f);
             WriteBytes(f / "captionbar.gif", "GIF89a" + std::string(500, '\xA5'));
             fs::copy_file(goodBorders, f / "borders.gif");
         },
         kErrInvalidPicture},
        {"EmptyFile",
         [&](const fs::path& f) {
             fs::create_directories(f);
             WriteBytes(f / "captionbar.gif", "");
             fs::copy_file(goodBorders, f / "borders.gif");
         },
         kErrInvalidPicture},
        {"FolderForAFile",
         [&](const fs::path& f) {
             fs::create_directories(f / "borders.gif");
             fs::copy_file(goodCaption, f / "captionbar.gif");
         },
         kErrInvalidPicture},
        {"Oversized",  // a side beyond what the loader takes
         [&](const fs::path& f) {
             fs::create_directories(f);
             ASSERT_TRUE(WriteGif(f / "captionbar.gif", 9000, 2, SkinPalette(),
                                  [](int x, int) { return x % 128; }));
             fs::copy_file(goodBorders, f / "borders.gif");
         },
         kErrInvalidPicture},
    };

    cSkinConfiguration skin;
    modSkin::LoadSkin("Good", skin);
    frmDummy& dummy = frmDummy::Instance();
    const auto caption = skin.Caption(), borders = skin.Borders();
    const auto font = skin.CaptionFont();
    const std::string stored = skin.Store();

    for (const auto& c : cases) {
        c.make(Skin(c.name));
        std::optional<int32_t> raised;
        try {
            modSkin::LoadSkin(c.name, skin);
        } catch (const ErrObject& e) {
            raised = e.Number();
        }
        EXPECT_EQ(raised, c.error) << c.name;
        EXPECT_EQ(dummy.picSkinCaption.Picture(), caption) << c.name;
        EXPECT_EQ(dummy.picSkinBorder.Picture(), borders) << c.name;
        EXPECT_EQ(skin.Caption(), caption) << c.name;
        EXPECT_EQ(skin.Borders(), borders) << c.name;
        EXPECT_EQ(skin.CaptionFont(), font) << c.name;
        EXPECT_EQ(skin.Store(), stored) << c.name;
    }
}

TEST_F(LoadSkin, TinyAndLargePicturesLoadAsTheyAre) {
    const struct {
        const char* name;
        int captionWidth, captionHeight, bordersWidth, bordersHeight;
    } cases[] = {{"Tiny", 1, 1, 1, 1}, {"Wide", 8192, 48, 4096, 64}};
    const auto palette = SkinPalette();
    for (const auto& c : cases) {
        const fs::path folder = Skin(c.name);
        fs::create_directories(folder);
        ASSERT_TRUE(WriteGif(folder / "captionbar.gif", c.captionWidth, c.captionHeight, palette,
                             CaptionIndex));
        ASSERT_TRUE(WriteGif(folder / "borders.gif", c.bordersWidth, c.bordersHeight, palette,
                             BordersIndex));
        cSkinConfiguration skin;
        modSkin::LoadSkin(c.name, skin);
        EXPECT_EQ(skin.Caption()->Width(), c.captionWidth);
        EXPECT_EQ(skin.Caption()->Height(), c.captionHeight);
        EXPECT_EQ(skin.Borders()->Width(), c.bordersWidth);
        EXPECT_EQ(skin.Borders()->Height(), c.bordersHeight);
    }
}

TEST_F(LoadSkin, TheNextSkinReplacesTheHeldPictures) {
    ASSERT_TRUE(MakeSkin(app_, "First", 300));
    ASSERT_TRUE(MakeSkin(app_, "Second", 310));
    std::weak_ptr<StdPicture> first;
    {
        cSkinConfiguration skin;
        modSkin::LoadSkin("First", skin);
        first = skin.Caption();
    }
    ASSERT_FALSE(first.expired()) << "the holder keeps the picture without the record";
    cSkinConfiguration skin;
    modSkin::LoadSkin("Second", skin);
    EXPECT_TRUE(first.expired()) << "nobody holds the previous picture any more";
    EXPECT_EQ(frmDummy::Instance().picSkinCaption.Picture()->Width(), 310);
}

}  // namespace
