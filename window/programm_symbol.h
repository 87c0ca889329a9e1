#pragma once

#include <span>

// The program's icon as PNG data, rendered from docs/plaudertor.svg when the program is built.
std::span<const unsigned char> programm_symbol();
