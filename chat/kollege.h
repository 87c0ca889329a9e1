#pragma once

#include "wel/wel_single_selection_list_box.h"

#include <string>

class PLAUDERTOR;

// A colleague: talks only to its mediator, never to another colleague. It sends through the mediator it
// was last connected to and leaves to each concrete colleague how a received text is shown. It leaves its
// mediator when destroyed.
class KOLLEGE {
public:
    KOLLEGE(const KOLLEGE&) = delete;
    KOLLEGE& operator=(const KOLLEGE&) = delete;
    virtual ~KOLLEGE();

    // Leaves the current mediator, if any, and joins the given one, if any; joining the same mediator
    // again moves this colleague to the end of its delivery order.
    void verbinden(PLAUDERTOR* plaudertor);

    // Through the mediator this colleague is connected to; without one the text reaches nobody.
    void senden(const std::string& text);

    virtual void empfangen(const std::string& text) = 0;

    // The mediator last connected to, also after logging out; none once that mediator is gone.
    PLAUDERTOR* aktplaudertor() const { return aktplaudertor_; }

protected:
    KOLLEGE() = default;

    // How every colleague shows a received line: at the end of its list, scrolled into view. Defined here
    // so that the mediator and this base class build without the window layer.
    static void anzeigen(WEL_SINGLE_SELECTION_LIST_BOX& liste, const std::string& text) {
        liste.add_string(text);
        liste.set_top_index(liste.count() - 1);
    }

private:
    // The mediator keeps this in step with its own list of the colleagues connected to it.
    friend class PLAUDERTOR;

    PLAUDERTOR* aktplaudertor_ = nullptr;
};
