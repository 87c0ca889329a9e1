#pragma once

#include "chat/kollege.h"
#include "wel/wel_single_selection_list_box.h"

class WEL_FRAME_WINDOW;

// Colleague 2: shows everything it receives in its own list box, `liste_2`, inside the given window.
class KOLLEGE2 : public KOLLEGE {
public:
    KOLLEGE2(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id);

    void empfangen(const std::string& text) override;

    const WEL_SINGLE_SELECTION_LIST_BOX& liste_2() const { return liste_2_; }
    WEL_SINGLE_SELECTION_LIST_BOX& liste_2() { return liste_2_; }

private:
    WEL_SINGLE_SELECTION_LIST_BOX liste_2_;
};
