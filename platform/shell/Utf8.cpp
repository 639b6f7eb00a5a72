// UTF-8 reading, writing and character boundaries.
#include "platform/shell/Utf8.h"

#include <algorithm>

namespace plat::utf8 {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// How many bytes the character at i takes: its sequence when valid, else 1.
size_t LengthAt(std::string_view text, size_t i) {
    const size_t start = i;
    DecodeNext(text, i);
    return i - start;
}

}  // namespace

char32_t DecodeSequence(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto standAlone = [&] {
        ++i;
        return kReplacement;
    };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // 1. The lead byte gives the length and the top bits, and the smallest
    //    value that length may carry (anything less is an overlong form).
    size_t extra;
    char32_t c;
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0)
        extra = 1, c = lead & 0x1F, smallest = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, c = lead & 0x0F, smallest = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, c = lead & 0x07, smallest = 0x10000;
    else
        return standAlone();  // a continuation byte, or 0xF8..0xFF
    // 2. The continuation bytes must all be there.
    if (text.size() - i <= extra) return standAlone();
    for (size_t k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if (!IsContinuation(b)) return standAlone();
        c = (c << 6) | (b & 0x3F);
    }
    // 3. The value must be one UTF-8 may carry, in its shortest form.
    if (c < smallest || c > kLastCodePoint || IsSurrogate(c)) return standAlone();
    i += extra + 1;
    return c;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out.push_back(DecodeNext(text, i));
    return out;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    if (c > kLastCodePoint || IsSurrogate(c)) c = kReplacement;
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

bool IsBoundary(std::string_view text, size_t i) {
    if (i == 0 || i >= text.size()) return true;
    // Only a continuation byte can lie inside a character, and only inside
    // a valid sequence whose lead byte is at most three bytes back with
    // nothing but continuation bytes between. A lead byte cannot itself lie
    // inside another character, so it always begins one.
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return true;
    const size_t earliest = i >= 3 ? i - 3 : 0;
    for (size_t lead = i; lead-- > earliest;) {
        if (!IsContinuation(static_cast<unsigned char>(text[lead])))
            return lead + LengthAt(text, lead) <= i;
    }
    return true;  // a stray continuation byte stands alone
}

size_t NextBoundary(std::string_view text, size_t i) {
    if (i >= text.size()) return text.size();
    ++i;
    while (!IsBoundary(text, i)) ++i;
    return i;
}

size_t PreviousBoundary(std::string_view text, size_t i) {
    i = std::min(i, text.size());
    if (i == 0) return 0;
    --i;
    while (!IsBoundary(text, i)) --i;  // the start of the text always is one
    return i;
}

std::string_view TruncateBytes(std::string_view text, size_t maxBytes) {
    if (maxBytes >= text.size()) return text;
    const size_t end = IsBoundary(text, maxBytes) ? maxBytes : PreviousBoundary(text, maxBytes);
    return text.substr(0, end);
}

std::string_view TruncateChars(std::string_view text, size_t count) {
    size_t end = 0;
    for (size_t n = 0; n < count && end < text.size(); ++n) DecodeNext(text, end);
    return text.substr(0, end);
}

}  // namespace plat::utf8
