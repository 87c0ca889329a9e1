#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The main window's fixed layout: every item in the order it is created, with its text and its place in
// the client area. Nothing ever moves.
struct LAYOUT_ZEILE {
    std::string_view name;
    std::string_view text;
    int x;
    int y;
    int breite;
    int hoehe;
};

inline constexpr std::string_view FENSTER_TITEL = "Demonstration: Plaudertor (Mediator)";
inline constexpr int FENSTER_BREITE = 705;
inline constexpr int FENSTER_HOEHE = 420;

// clang-format off
inline constexpr std::array LAYOUT = {
    LAYOUT_ZEILE{"kurze_beschreibung", "Mit dem Chat können nun alle Kollegen gleichzeitig miteinander kommunizieren.", 480, 30, 180, 70},
    LAYOUT_ZEILE{"kurze_anleitung",    "1. Anmelden-Knopf drücken 2. Nachrichten schreiben  3. Senden-Knopf drücken   4. Nachrichten lesen", 30, 30, 180, 70},
    LAYOUT_ZEILE{"kollege_1",          "",               30, 270, 180, 100},
    LAYOUT_ZEILE{"kollege_2",          "",              260, 270, 180, 100},
    LAYOUT_ZEILE{"kollege_3",          "",              490, 270, 180, 100},
    LAYOUT_ZEILE{"rahmen_1",           "Kollege 1",      10, 150, 220, 235},
    LAYOUT_ZEILE{"rahmen_2",           "Kollege 2",     240, 150, 220, 235},
    LAYOUT_ZEILE{"rahmen_3",           "Kollege 3",     470, 150, 220, 235},
    LAYOUT_ZEILE{"anmelden_1_button",  "Anmelden",       30, 180,  80,  20},
    LAYOUT_ZEILE{"anmelden_2_button",  "Anmelden",      260, 180,  80,  20},
    LAYOUT_ZEILE{"anmelden_3_button",  "Anmelden",      490, 180,  80,  20},
    LAYOUT_ZEILE{"abmelden_1_button",  "Abmelden",      130, 180,  80,  20},
    LAYOUT_ZEILE{"abmelden_2_button",  "Abmelden",      360, 180,  80,  20},
    LAYOUT_ZEILE{"abmelden_3_button",  "Abmelden",      590, 180,  80,  20},
    LAYOUT_ZEILE{"edit_1",             "hier schreiben", 30, 210, 180,  25},
    LAYOUT_ZEILE{"edit_2",             "...",           260, 210, 180,  25},
    LAYOUT_ZEILE{"edit_3",             "...",           490, 210, 180,  25},
    LAYOUT_ZEILE{"senden_1_button",    "Senden",         90, 240,  55,  20},
    LAYOUT_ZEILE{"senden_2_button",    "Senden",        320, 240,  55,  20},
    LAYOUT_ZEILE{"senden_3_button",    "senden",        540, 240,  55,  20},
};
// clang-format on

// The index of the named item's row; LAYOUT.size() when there is none.
constexpr std::size_t finde_zeile(std::string_view name) {
    std::size_t index = 0;
    while (index < LAYOUT.size() && LAYOUT[index].name != name) {
        ++index;
    }
    return index;
}

// The named item's row, for names written into the code: a misspelt one does not compile.
consteval const LAYOUT_ZEILE& zeile(std::string_view name) {
    const std::size_t index = finde_zeile(name);
    if (index == LAYOUT.size()) {
        throw "no such item in the layout";
    }
    return LAYOUT[index];
}
