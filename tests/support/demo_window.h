#pragma once

#include "window/anwendung.h"

#include <string>
#include <vector>

// The demonstration window created in the test's own process, seen through colleague numbers 1 to 3: each
// colleague's buttons, field and list, its login flag, and the mediator's registry as numbers. Reads and
// drives the window through the window layer only; showing it and reading its pixels are left to others.
class DEMO_WINDOW {
public:
    struct CONTROLS {
        WEL_PUSH_BUTTON& anmelden;
        WEL_PUSH_BUTTON& abmelden;
        WEL_PUSH_BUTTON& senden;
        WEL_SINGLE_LINE_EDIT& edit;
        WEL_SINGLE_SELECTION_LIST_BOX& liste;
    };

    DEMO_WINDOW() : fenster(anwendung_.hauptfenster()) {}

    CONTROLS operator[](int colleague);
    bool angemeldet(int colleague) const;
    std::vector<std::string> lines(int colleague);
    // The colleagues that receive, by number, in delivery order; 0 for one that is none of the three.
    std::vector<int> registry() const;

private:
    ANWENDUNG anwendung_;

public:
    ANWENDUNGS_FENSTER& fenster;
};

// Every line of a list box, top to bottom.
std::vector<std::string> lines_of(const WEL_SINGLE_SELECTION_LIST_BOX& liste);
