#pragma once

#include "chat/kollege.h"
#include "wel/wel_single_selection_list_box.h"

class WEL_FRAME_WINDOW;

// Colleague 3: shows everything it receives in its own list box, `liste_3`, inside the given window.
class KOLLEGE3 : public KOLLEGE {
public:
    KOLLEGE3(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id);

    void empfangen(const std::string& text) override;

    const WEL_SINGLE_SELECTION_LIST_BOX& liste_3() const { return liste_3_; }
    WEL_SINGLE_SELECTION_LIST_BOX& liste_3() { return liste_3_; }

private:
    WEL_SINGLE_SELECTION_LIST_BOX liste_3_;
};
