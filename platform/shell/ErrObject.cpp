#include "platform/shell/ErrObject.h"

#include <cstdio>

namespace plat {

namespace {
std::string Describe(int32_t number, const std::string& source, const std::string& description) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<uint32_t>(number));
    std::string text = "error " + std::string(hex);
    if (!source.empty()) text += " in " + source;
    if (!description.empty()) text += ": " + description;
    return text;
}
}  // namespace

ErrObject::ErrObject(int32_t number, std::string source, std::string description)
    : number_(number),
      source_(std::move(source)),
      description_(std::move(description)),
      what_(Describe(number_, source_, description_)) {}

void RaiseError(int32_t code, std::string_view sourceName, std::string description) {
    std::string source(kProgramName);
    source += '.';
    source += sourceName;
    throw ErrObject(kObjectErrorBase + code, std::move(source), std::move(description));
}

void RaiseInvalidProcedureCall() { throw ErrObject(kErrInvalidProcedureCall, "", ""); }

}  // namespace plat
