// UTF-8, the encoding of every string in the program: reading characters,
// writing them, and finding where characters begin.
//
// Text that is not valid UTF-8 follows one rule everywhere: where the bytes
// at a position do not form a whole character in its shortest form (a stray
// continuation byte, a sequence cut short, an overlong form, an encoded
// surrogate, a value past U+10FFFF), that one byte reads as U+FFFD and
// reading goes on with the next byte. Character boundaries are exactly where
// this reading starts a character, so text cut at a boundary keeps whole
// characters that read as they did before the cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat::utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

// The full reader behind DecodeNext; DecodeNext keeps plain ASCII inline
// because drawing text reads every character through it.
char32_t DecodeSequence(std::string_view text, size_t& i);

// Reads the character that begins at byte i (i < text.size()) and moves i
// past it.
inline char32_t DecodeNext(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    return DecodeSequence(text, i);
}

// Every character of the text as a code point.
std::u32string Decode(std::string_view text);

// Appends the UTF-8 form of a code point. A surrogate or a value past
// U+10FFFF, which UTF-8 cannot carry, is written as U+FFFD.
void Append(std::string& out, char32_t c);

// The UTF-8 form of code points, each as Append writes it.
std::string Encode(std::u32string_view text);

// Whether a character begins at byte i; the end of the text counts as one.
bool IsBoundary(std::string_view text, size_t i);

// The first boundary after byte i, at most the end of the text.
size_t NextBoundary(std::string_view text, size_t i);

// The last boundary before byte i, at least 0. An i past the end counts as
// the end.
size_t PreviousBoundary(std::string_view text, size_t i);

// The longest start of the text that is at most maxBytes long and ends on a
// boundary.
std::string_view TruncateBytes(std::string_view text, size_t maxBytes);

// The first `count` characters of the text (all of it when it has fewer).
std::string_view TruncateChars(std::string_view text, size_t count);

}  // namespace plat::utf8
