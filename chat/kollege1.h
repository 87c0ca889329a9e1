#pragma once

#include "chat/kollege.h"
#include "wel/wel_single_selection_list_box.h"

class WEL_FRAME_WINDOW;

// Colleague 1: shows everything it receives in its own list box, `liste_1`, inside the given window.
class KOLLEGE1 : public KOLLEGE {
public:
    KOLLEGE1(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id);

    void empfangen(const std::string& text) override;

    const WEL_SINGLE_SELECTION_LIST_BOX& liste_1() const { return liste_1_; }
    WEL_SINGLE_SELECTION_LIST_BOX& liste_1() { return liste_1_; }

private:
    WEL_SINGLE_SELECTION_LIST_BOX liste_1_;
};
