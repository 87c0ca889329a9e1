#pragma once

#include "chat/kollege_mit_liste.h"

// Colleague 2: shows everything it receives in its own list box, `liste_2`, inside the given window.
class KOLLEGE2 : public KOLLEGE_MIT_LISTE {
public:
    KOLLEGE2(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id);

    const WEL_SINGLE_SELECTION_LIST_BOX& liste_2() const { return liste(); }
    WEL_SINGLE_SELECTION_LIST_BOX& liste_2() { return liste(); }
};
