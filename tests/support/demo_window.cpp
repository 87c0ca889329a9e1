/*
 * Maps colleague numbers to the window's separately named members: controls and login flags
 * through a switch, registry entries by comparing addresses. The lookups by number throw
 * std::out_of_range for anything but 1 to 3, and lines() does the same because it goes through
 * operator[].
 */
#include "tests/support/demo_window.h"

#include <stdexcept>

// The result holds references to the window's own controls, so it must not be used after the
// window is gone.
DEMO_WINDOW::CONTROLS DEMO_WINDOW::operator[](int colleague) {
    ANWENDUNGS_FENSTER& f = fenster;
    switch (colleague) {
    case 1:
        return {f.anmelden_1_button, f.abmelden_1_button, f.senden_1_button, f.edit_1, f.kollege_1.liste_1()};
    case 2:
        return {f.anmelden_2_button, f.abmelden_2_button, f.senden_2_button, f.edit_2, f.kollege_2.liste_2()};
    case 3:
        return {f.anmelden_3_button, f.abmelden_3_button, f.senden_3_button, f.edit_3, f.kollege_3.liste_3()};
    default:
        throw std::out_of_range("no colleague " + std::to_string(colleague));
    }
}

bool DEMO_WINDOW::angemeldet(int colleague) const {
    switch (colleague) {
    case 1:
        return fenster.koll_1_angemeldet();
    case 2:
        return fenster.koll_2_angemeldet();
    case 3:
        return fenster.koll_3_angemeldet();
    default:
        throw std::out_of_range("no colleague " + std::to_string(colleague));
    }
}

std::vector<std::string> DEMO_WINDOW::lines(int colleague) {
    return lines_of((*this)[colleague].liste);
}

std::vector<int> DEMO_WINDOW::registry() const {
    std::vector<int> numbers;
    for (const KOLLEGE* k : fenster.plaudertor.kollegen()) {
        // Identity decides here, not content: with colleague 3 registered before colleague 1, the
        // result is {3, 1}.
        numbers.push_back(k == &fenster.kollege_1   ? 1
                          : k == &fenster.kollege_2 ? 2
                          : k == &fenster.kollege_3 ? 3
                                                    : 0);
    }
    return numbers;
}

std::vector<std::string> lines_of(const WEL_SINGLE_SELECTION_LIST_BOX& liste) {
    std::vector<std::string> result;
    result.reserve(std::size_t(liste.count()));
    for (int i = 0; i < liste.count(); ++i) {
        result.push_back(liste.i_th_text(i));
    }
    return result;
}
