// Services without windows: the error object, today's date, the application
// folder and the regional short-date format.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/shell/AppFolder.h"
#include "platform/shell/ErrObject.h"
#include "platform/shell/RegionalSettings.h"
#include "platform/shell/Today.h"

namespace {

TEST(ErrObject, ClassErrorsCarryBaseNumberSourceAndText) {
    try {
        plat::RaiseError(13083, "WindowProc", "Invalid window");
        FAIL() << "nothing raised";
    } catch (const plat::ErrObject& e) {
        EXPECT_EQ(static_cast<uint32_t>(e.Number()), 0x8004331Bu);
        EXPECT_EQ(e.Source(), "ZeltoTask.WindowProc");
        EXPECT_EQ(e.Description(), "Invalid window");
    }
    try {
        plat::RaiseInvalidProcedureCall();
        FAIL() << "nothing raised";
    } catch (const plat::ErrObject& e) {
        EXPECT_EQ(e.Number(), 5);
        EXPECT_EQ(e.Source(), "");
    }
}

TEST(Today, ParsesOnlyRealIsoDates) {
    struct {
        const char* text;
        bool valid;
    } cases[] = {{"2009-12-05", true}, {"2008-02-29", true}, {"2009-02-29", false},
                 {"2009-13-01", false}, {"2009-1-05", false},  {"05/12/2009", false},
                 {"", false},           {"2009-12-0x", false}};
    for (auto& c : cases) EXPECT_EQ(plat::ParseIsoDate(c.text).has_value(), c.valid) << c.text;
}

TEST(Today, EnvironmentThenPinnedDate) {
    setenv("ZELTOTASK_TODAY", "2009-12-05", 1);
    EXPECT_EQ(plat::Today(), (plat::CivilDate{2009, 12, 5}));
    plat::SetToday(plat::CivilDate{2006, 1, 1});
    EXPECT_EQ(plat::Today(), (plat::CivilDate{2006, 1, 1}));
    plat::SetToday(std::nullopt);
    // An invalid value is ignored: today falls back to the system clock.
    setenv("ZELTOTASK_TODAY", "yesterday", 1);
    EXPECT_GT(plat::Today().year, 2000);
    unsetenv("ZELTOTASK_TODAY");
}

TEST(AppFolder, DefaultsToExecutableFolderAndCanBeSet) {
    EXPECT_FALSE(plat::AppFolder().empty());
    EXPECT_NE(plat::AppFolder().back(), '/');
    plat::SetAppFolder("/tmp/zelto-app/");
    EXPECT_EQ(plat::AppFolder(), "/tmp/zelto-app");
    plat::SetAppFolder(std::nullopt);
}

TEST(RegionalSettings, CLocaleGivesItsFormatAndTestsCanPinIt) {
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(plat::RegionalShortDateFormat(), "%m/%d/%y");
    plat::SetRegionalShortDateFormat("%d.%m.%Y");
    EXPECT_EQ(plat::RegionalShortDateFormat(), "%d.%m.%Y");
    plat::SetRegionalShortDateFormat(std::nullopt);
    unsetenv("LC_ALL");
}

}  // namespace
