#pragma once

#include "chat/kollege_mit_liste.h"

// Colleague 1: shows everything it receives in its own list box, `liste_1`, inside the given window.
class KOLLEGE1 : public KOLLEGE_MIT_LISTE {
public:
    KOLLEGE1(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id);

    const WEL_SINGLE_SELECTION_LIST_BOX& liste_1() const { return liste(); }
    WEL_SINGLE_SELECTION_LIST_BOX& liste_1() { return liste(); }
};
