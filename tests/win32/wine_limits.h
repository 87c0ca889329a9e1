#pragma once

// What wine 8 cannot do that Windows can, and the tests that run under wine steer around.

#include <string>

// Wine's edit control crashes in its Arabic shaping on some mixes of Arabic letters, marks and other
// characters (U+0636 U+2043 U+0655 is one), whatever the program does; Windows shows them. Arabic
// (U+0600..U+06FF, U+0880..U+08FF) is taken out of the texts a test puts into fields; Hebrew stays, so
// right-to-left text is still tried.
inline std::string without_wine_crashers(std::string text) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const auto continuation = [&](std::size_t at) { return at < text.size() && (byte(at) & 0xC0) == 0x80; };
    for (std::size_t at = 0; at < text.size();) {
        if (byte(at) >= 0xD8 && byte(at) <= 0xDB && continuation(at + 1)) {
            text.erase(at, 2);
        } else if (byte(at) == 0xE0 && at + 1 < text.size() &&
                   (byte(at + 1) == 0xA2 || byte(at + 1) == 0xA3) && continuation(at + 2)) {
            text.erase(at, 3);
        } else {
            ++at;
        }
    }
    return text;
}
