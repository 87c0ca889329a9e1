/*
 * Supplies difficult input for text handling in two forms: a fixed table of named cases and a
 * generator of short random texts. The table covers markup, control characters, broken encodings
 * and lengths around the field's limit, the long ones built with repeated(). The generator draws
 * code points from chosen ranges, encodes them with append_utf8() and mixes in raw bytes. Its
 * output depends only on the state of the engine passed in, so the same seed gives the same texts
 * again with the same library.
 */
#include "tests/support/hostile_texts.h"

#include "wel/wel_single_line_edit.h"

#include <array>
#include <utility>

namespace {

// Picks the sequence length from the size of the code point and spreads its bits six at a time
// over the continuation bytes. U+00E4 takes the two-byte branch: 0xC0 | 3 gives C3 and 0x80 | 0x24
// gives A4. Nothing is checked here, so callers must pass valid code points.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

const std::vector<HOSTILE_TEXT>& hostile_texts() {
    using namespace std::string_literals;
    constexpr auto field_limit = std::size_t(WEL_SINGLE_LINE_EDIT::limit_in_bytes);
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The case with a NUL needs the s suffix: converted from a plain literal, the string
    // would end after "vor".
    static const std::vector<HOSTILE_TEXT> texts = {
        {"markup at the start", "@C1@bfett und rot"},
        {"symbol markup", "@->"},
        {"markup terminator", "@."},
        {"markup only", "@"},
        {"ampersand", "&Senden && so"},
        {"tabs", "a\tb\t\tc\t"},
        {"control characters", "\x01\x07\x08\x1b[31mrot\x1b[0m\x7f"},
        {"NUL inside", "vor\0nach"s},
        {"LF", "erste\nzweite"},
        {"CR LF", "erste\r\nzweite"},
        {"CR", "erste\rzweite"},
        {"line break first", "\nnur die zweite"},
        {"invalid UTF-8", "\xff\xfe ung\xc3ltig \xc3"},
        {"overlong and surrogate", "\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80"},
        {"truncated sequence at the end", "ende \xe2\x82"},
        {"right-to-left", "שלום עולם مرحبا"},
        {"direction overrides", "\u202Eabc\u202C \u2067x\u2069"},
        {"combining marks", "e\u0301\u0302\u0303\u0304\u0305\u0306 Z\u0351\u0352\u0353\u0354"},
        {"emoji", "👍🏽 👨‍👩‍👧 🇩🇪 ❤️"},
        {"empty", ""},
        {"spaces only", "   "},
        {"as many characters as a field holds", repeated("x", field_limit)},
        {"one character more", repeated("y", field_limit + 1)},
        {"as many two-byte characters", repeated("ä", field_limit)},
        {"long first line", repeated("z", 40000) + "\nzweite"},
    };
    return texts;
}

std::string random_unicode(std::mt19937_64& random) {
    // Ranges of code points, from plain ASCII to the supplementary planes.
    static constexpr std::array<std::pair<char32_t, char32_t>, 12> ranges = {{
        {0x20, 0x7E},       // ASCII
        {0x01, 0x1F},       // control characters
        {0xA0, 0xFF},       // Latin-1
        {0x300, 0x36F},     // combining marks
        {0x370, 0x3FF},     // Greek
        {0x400, 0x4FF},     // Cyrillic
        {0x590, 0x6FF},     // Hebrew, Arabic
        {0x200B, 0x206F},   // zero-width and direction controls
        {0x4E00, 0x9FFF},   // CJK
        {0xE000, 0xF8FF},   // private use
        {0x1F300, 0x1FAFF}, // emoji
        {0x20000, 0x2A6DF}, // CJK extension B
    }};
    std::uniform_int_distribution<int> length_of(0, 24);
    // The range is drawn before the code point, so the 95 ASCII characters come up as often as the
    // many thousands of CJK ones. Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> range_of(0, ranges.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string out;
    // Zero is a possible length, so the result can be empty.
    const int length = length_of(random);
    for (int i = 0; i < length; ++i) {
        // The values 0, 1 and 2 out of 0 to 99 pass, about three in a hundred; the byte goes in
        // unencoded and counts towards the length.
        if (percent(random) < 3) {
            out += char(std::uniform_int_distribution<int>(0x80, 0xFF)(random));
            continue;
        }
        const auto& [first, last] = ranges[range_of(random)];
        append_utf8(out, std::uniform_int_distribution<char32_t>(first, last)(random));
    }
    return out;
}
