#include "platform/shell/RegionalSettings.h"

#include <langinfo.h>
#include <locale.h>

namespace plat {

namespace {
std::optional<std::string> g_pinnedFormat;

std::string FromLocale() {
    // A private locale object: the program's global locale stays "C" so that
    // number formatting elsewhere never changes with the user's settings.
    const char* name = "";
    locale_t userLocale = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
    if (userLocale == static_cast<locale_t>(0)) {
        userLocale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
        if (userLocale == static_cast<locale_t>(0)) return {};
    }
    const char* format = nl_langinfo_l(D_FMT, userLocale);
    std::string result = format ? format : "";
    freelocale(userLocale);
    return result;
}
}  // namespace

std::string RegionalShortDateFormat() { return g_pinnedFormat ? *g_pinnedFormat : FromLocale(); }

void SetRegionalShortDateFormat(std::optional<std::string> format) {
    g_pinnedFormat = std::move(format);
}

}  // namespace plat
