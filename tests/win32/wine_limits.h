#pragma once

// What wine 8 cannot do that Windows can, and the tests that run under wine steer around.

#include <array>
#include <string>
#include <utility>

// Wine's edit control crashes in its right-to-left shaping when a Hebrew or Arabic combining mark has no
// letter of its script before it (U+05BB U+05D5 as a field's whole text, or U+0636 U+2043 U+0655),
// whatever the program does; Windows shows such texts. These marks, and the Arabic marks that stand
// before a number, are taken out of the texts a test puts into fields; the letters stay, so right-to-left
// text is still tried.
inline bool wine_cannot_shape(char32_t c) {
    static constexpr std::array<std::pair<char32_t, char32_t>, 17> marks = {{
        {0x0591, 0x05BD},
        {0x05BF, 0x05BF},
        {0x05C1, 0x05C2},
        {0x05C4, 0x05C5},
        {0x05C7, 0x05C7},
        {0x0600, 0x0605},
        {0x0610, 0x061A},
        {0x064B, 0x065F},
        {0x0670, 0x0670},
        {0x06D6, 0x06DD},
        {0x06DF, 0x06E4},
        {0x06E7, 0x06E8},
        {0x06EA, 0x06ED},
        {0x0898, 0x089F},
        {0x08CA, 0x08FF},
        {0x0890, 0x0891},
        {0x070F, 0x070F},
    }};
    for (const auto& [first, last] : marks) {
        if (c >= first && c <= last) {
            return true;
        }
    }
    return false;
}

inline std::string without_wine_crashers(std::string text) {
    const auto byte = [&text](std::size_t at) { return char32_t(static_cast<unsigned char>(text[at])); };
    const auto continuation = [&](std::size_t at) { return at < text.size() && (byte(at) & 0xC0) == 0x80; };
    for (std::size_t at = 0; at < text.size();) {
        // Only two- and three-byte sequences can be these marks; any other byte is left alone.
        if (byte(at) >= 0xC2 && byte(at) <= 0xDF && continuation(at + 1) &&
            wine_cannot_shape((byte(at) & 0x1F) << 6 | (byte(at + 1) & 0x3F))) {
            text.erase(at, 2);
        } else if (byte(at) == 0xE0 && continuation(at + 1) && continuation(at + 2) &&
                   wine_cannot_shape((byte(at + 1) & 0x3F) << 6 | (byte(at + 2) & 0x3F))) {
            text.erase(at, 3);
        } else {
            ++at;
        }
    }
    return text;
}
