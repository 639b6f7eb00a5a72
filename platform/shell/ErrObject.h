// The error object every class of the program raises: a number, the source
// that raised it and a fixed English description.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace plat {

// The program's name in every error source, whatever the binary is called.
inline constexpr std::string_view kProgramName = "ZeltoTask";

// Class errors are numbered from this base upwards.
inline constexpr int32_t kObjectErrorBase = static_cast<int32_t>(0x80040000u);

// The platform's own "invalid procedure call or argument".
inline constexpr int32_t kErrInvalidProcedureCall = 5;

class ErrObject : public std::exception {
public:
    ErrObject(int32_t number, std::string source, std::string description);

    int32_t Number() const { return number_; }
    const std::string& Source() const { return source_; }
    const std::string& Description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int32_t number_;
    std::string source_;
    std::string description_;
    std::string what_;
};

// Raises 0x80040000 + code with source "ZeltoTask." + sourceName.
[[noreturn]] void RaiseError(int32_t code, std::string_view sourceName, std::string description);

// Raises the platform's error 5 unchanged: the number alone, no source.
[[noreturn]] void RaiseInvalidProcedureCall();

}  // namespace plat
