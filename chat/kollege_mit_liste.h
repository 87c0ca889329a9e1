#pragma once

#include "chat/kollege.h"
#include "wel/wel_single_selection_list_box.h"

class WEL_FRAME_WINDOW;

// What the three concrete colleagues share: a list box of their own inside the given window, in which each
// received line is shown. Which mediator the lines come from, and who else gets them, is not its concern.
class KOLLEGE_MIT_LISTE : public KOLLEGE {
public:
    // Appends the line to the list and scrolls it into view.
    void empfangen(const std::string& text) override;

protected:
    KOLLEGE_MIT_LISTE(WEL_FRAME_WINDOW& parent, int x, int y, int width, int height, int id);

    const WEL_SINGLE_SELECTION_LIST_BOX& liste() const { return liste_; }
    WEL_SINGLE_SELECTION_LIST_BOX& liste() { return liste_; }

private:
    WEL_SINGLE_SELECTION_LIST_BOX liste_;
};
