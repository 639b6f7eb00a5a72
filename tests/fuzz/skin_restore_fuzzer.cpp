// Fuzzes the skin definition reader: any text either fills the record or
// raises one of Restore's own errors (the definition error, the conversion
// error); nothing may read or write out of bounds. A record that was filled
// writes a definition that reads back to the same record, and so to the same
// definition.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/shell/ErrObject.h"
#include "skin/cSkinConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    cSkinConfiguration skin;
    try {
        skin.Restore(xml, nullptr, nullptr);
    } catch (const plat::ErrObject& e) {
        const int32_t definitionError = plat::kObjectErrorBase + cSkinConfiguration::kErrDefinition;
        if (e.Number() != definitionError && e.Number() != kErrTypeMismatch) std::abort();
        return 0;
    }
    const std::string stored = skin.Store();
    cSkinConfiguration copy;
    try {
        copy.Restore(stored, nullptr, nullptr);
    } catch (const plat::ErrObject&) {
        std::abort();
    }
    if (copy.Store() != stored) std::abort();
    return 0;
}
