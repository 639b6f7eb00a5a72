// UTF-8 reading, writing, character boundaries and cutting text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/Utf8.h"

namespace {

using namespace plat;

constexpr char32_t R = utf8::kReplacement;

// Shows bytes as hex so a failing case says which text it was.
std::string Hex(std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : text) {
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

TEST(Utf8, DecodesValidTextAndReplacesEachBrokenByte) {
    struct {
        std::string_view bytes;
        std::u32string chars;
    } cases[] = {
        // Valid sequences of each length, at both ends of their range.
        {"", U""},
        {"A\x7F", U"A\x7F"},
        {"\xC2\x80\xC3\xA9\xDF\xBF", U"\x80\xE9\x7FF"},
        {"\xE0\xA0\x80\xE2\x82\xAC\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
         U"\x800\x20AC\xD7FF\xE000\xFFFF"},
        {"\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", U"\x10000\x1F600\x10FFFF"},
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", U"a\xE9\x20AC\x1F600z"},
        {"\xEF\xBF\xBD", U"\xFFFD"},  // a real replacement character is kept
        // Stray continuation bytes and bytes that never begin a character.
        {"\x80", {R}},
        {"\xBF\x80z", {R, R, U'z'}},
        {"\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
        {"\xFE\xFF", {R, R}},
        // Sequences cut short by the end of the text.
        {"\xC3", {R}},
        {"\xE2\x82", {R, R}},
        {"A\xF0\x9F\x98", {U'A', R, R, R}},
        // Cut short by a byte that does not continue them: that byte is read afresh.
        {"\xC3z", {R, U'z'}},
        {"\xE2\x82\xC3\xA9", {R, R, U'\xE9'}},
        {"\xF0\x9F\x98\xE2\x82\xAC", {R, R, R, U'\x20AC'}},
        // Overlong forms.
        {"\xC0\x80", {R, R}},
        {"\xC1\xBF", {R, R}},
        {"\xE0\x9F\xBF", {R, R, R}},
        {"\xF0\x8F\xBF\xBF", {R, R, R, R}},
        // Encoded surrogates.
        {"\xED\xA0\x80", {R, R, R}},
        {"\xED\xBF\xBF", {R, R, R}},
        // Past U+10FFFF.
        {"\xF4\x90\x80\x80", {R, R, R, R}},
        {"\xF7\xBF\xBF\xBF", {R, R, R, R}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::Decode(c.bytes), c.chars) << Hex(c.bytes);
        // Writing what was read gives text that reads the same.
        EXPECT_EQ(utf8::Decode(utf8::Encode(c.chars)), c.chars) << Hex(c.bytes);
    }
}

TEST(Utf8, ReadsNoFurtherThanTheEndOfTheView) {
    // The bytes after the view would complete the character.
    const std::string euro = "\xE2\x82\xAC";
    const std::string_view cut(euro.data(), 2);
    EXPECT_EQ(utf8::Decode(cut), (std::u32string{R, R}));
    size_t i = 0;
    EXPECT_EQ(utf8::DecodeNext(cut, i), R);
    EXPECT_EQ(i, 1u);
}

TEST(Utf8, EncodesEachLengthAndReplacesWhatUtf8CannotCarry) {
    struct {
        char32_t c;
        std::string_view bytes;
    } cases[] = {
        {U'\0', std::string_view("\0", 1)},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
        {0xFFFFFFFF, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        std::string out = "x";  // appends, keeping what is there
        utf8::Append(out, c.c);
        EXPECT_EQ(out, "x" + std::string(c.bytes)) << std::hex << static_cast<uint32_t>(c.c);
    }
}

TEST(Utf8, EveryCodePointSurvivesARoundTrip) {
    std::u32string all;
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF) all.push_back(c);
    const std::string bytes = utf8::Encode(all);
    EXPECT_EQ(utf8::Decode(bytes), all);
    // And it takes the shortest form: 128 one-byte, 1920 two-byte, 61440
    // three-byte (surrogates left out) and 1048576 four-byte characters.
    EXPECT_EQ(bytes.size(), 128u + 1920u * 2 + 61440u * 3 + 1048576u * 4);
}

// Texts with the byte offsets where their characters begin.
struct BoundaryCase {
    std::string_view bytes;
    std::vector<size_t> starts;
};

const BoundaryCase kBoundaryCases[] = {
    {"", {}},
    {"abc", {0, 1, 2}},
    {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", {0, 1, 3, 6, 10}},
    {"\x80\x80\x80", {0, 1, 2}},                // stray continuation bytes stand alone
    {"\xF0\x9F\x98\x80\x80", {0, 4}},           // ... also right after a character
    {"\xE2\x82z", {0, 1, 2}},                   // a cut-short sequence is one byte each
    {"\xC0\x80\xED\xA0\x80", {0, 1, 2, 3, 4}},  // overlong, surrogate
    {"\xF4\x90\x80\x80\xC3\xA9", {0, 1, 2, 3, 4}},
};

// The byte offsets where characters begin, and the end.
std::vector<size_t> BoundariesOf(const BoundaryCase& c) {
    std::vector<size_t> all = c.starts;
    all.push_back(c.bytes.size());
    return all;
}

TEST(Utf8, BoundariesAreWhereReadingStartsACharacter) {
    for (const auto& c : kBoundaryCases) {
        const auto all = BoundariesOf(c);
        const auto isBoundary = [&](size_t i) {
            return std::find(all.begin(), all.end(), i) != all.end();
        };
        for (size_t i = 0; i <= c.bytes.size(); ++i) {
            EXPECT_EQ(utf8::IsBoundary(c.bytes, i), isBoundary(i)) << Hex(c.bytes) << "at " << i;
            size_t next = c.bytes.size();
            for (size_t b : all)
                if (b > i) {
                    next = b;
                    break;
                }
            size_t previous = 0;
            for (size_t b : all)
                if (b < i) previous = b;
            EXPECT_EQ(utf8::NextBoundary(c.bytes, i), next) << Hex(c.bytes) << "at " << i;
            EXPECT_EQ(utf8::PreviousBoundary(c.bytes, i), previous) << Hex(c.bytes) << "at " << i;
        }
        // Past the end the end is the next boundary, and the last character the previous one.
        EXPECT_EQ(utf8::NextBoundary(c.bytes, c.bytes.size() + 3), c.bytes.size());
        EXPECT_EQ(utf8::PreviousBoundary(c.bytes, c.bytes.size() + 3),
                  utf8::PreviousBoundary(c.bytes, c.bytes.size()));

        // Reading from the start visits exactly these boundaries.
        std::vector<size_t> visited;
        for (size_t i = 0; i < c.bytes.size(); utf8::DecodeNext(c.bytes, i)) visited.push_back(i);
        EXPECT_EQ(visited, c.starts) << Hex(c.bytes);
    }
}

TEST(Utf8, TruncatingKeepsWholeCharactersOnly) {
    for (const auto& c : kBoundaryCases) {
        const auto all = BoundariesOf(c);
        const std::u32string chars = utf8::Decode(c.bytes);
        // At most N bytes: the longest start ending on a boundary.
        for (size_t maxBytes = 0; maxBytes <= c.bytes.size() + 1; ++maxBytes) {
            size_t expected = 0;
            for (size_t b : all)
                if (b <= maxBytes) expected = b;
            const std::string_view cut = utf8::TruncateBytes(c.bytes, maxBytes);
            EXPECT_EQ(cut, c.bytes.substr(0, expected)) << Hex(c.bytes) << "to " << maxBytes;
            const std::u32string cutChars = utf8::Decode(cut);
            EXPECT_EQ(cutChars, chars.substr(0, cutChars.size())) << Hex(c.bytes);
        }
        // The first N characters.
        for (size_t count = 0; count <= c.starts.size() + 1; ++count) {
            const std::string_view cut = utf8::TruncateChars(c.bytes, count);
            EXPECT_EQ(cut, c.bytes.substr(0, all[std::min(count, c.starts.size())]))
                << Hex(c.bytes) << "to " << count << " characters";
        }
    }
    // Cuts that would split a character leave it out whole.
    EXPECT_EQ(utf8::TruncateBytes("a\xE2\x82\xAC", 3), "a");
    EXPECT_EQ(utf8::TruncateChars("p\xC3\xA9ro", 2), "p\xC3\xA9");
}

}  // namespace
