#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Texts a person can type or paste that have broken text handling elsewhere: markup characters of the
// toolkit, control characters, line breaks, invalid UTF-8, right-to-left and combining text, emoji, the
// empty text and texts at and beyond a field's limit.
struct HOSTILE_TEXT {
    std::string name;
    std::string text;
};

const std::vector<HOSTILE_TEXT>& hostile_texts();

// A short text of random code points from every plane a person meets, now and then with a raw byte
// that is no UTF-8 at all.
std::string random_unicode(std::mt19937_64& random);

// `piece` so many times over, as one text.
std::string repeated(std::string_view piece, std::size_t times);
