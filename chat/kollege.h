#pragma once

#include <string>

class PLAUDERTOR;

// A colleague: talks only to its mediator, never to another colleague. It sends through the mediator it
// was last connected to and leaves to each concrete colleague what a received text does. It leaves its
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

    // What the mediator calls for every line it hands this colleague.
    virtual void empfangen(const std::string& text) = 0;

    // The mediator last connected to, also after logging out; none once that mediator is gone.
    PLAUDERTOR* aktplaudertor() const { return aktplaudertor_; }

protected:
    KOLLEGE() = default;

private:
    // The mediator keeps this in step with its own list of the colleagues connected to it.
    friend class PLAUDERTOR;

    PLAUDERTOR* aktplaudertor_ = nullptr;
};
