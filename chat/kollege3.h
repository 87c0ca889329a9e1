#pragma once

#include "chat/kollege_mit_liste.h"

// Colleague 3: shows everything it receives in its own list box, `liste_3`, inside the given window.
class KOLLEGE3 : public KOLLEGE_MIT_LISTE {
public:
    KOLLEGE3(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id);

    const WEL_SINGLE_SELECTION_LIST_BOX& liste_3() const { return liste(); }
    WEL_SINGLE_SELECTION_LIST_BOX& liste_3() { return liste(); }
};
