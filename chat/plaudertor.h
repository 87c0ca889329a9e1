#pragma once

#include <string>
#include <vector>

class KOLLEGE;

// The mediator: keeps the colleagues that are logged in, in the order they came, and hands every text it
// is given to each of them. It owns none of them and knows nothing of how they show what they receive.
// It keeps track of every colleague connected to it, logged in or not, so that whichever of the two goes
// first, the other keeps no pointer to it.
class PLAUDERTOR {
public:
    PLAUDERTOR() = default;
    PLAUDERTOR(const PLAUDERTOR&) = delete;
    PLAUDERTOR& operator=(const PLAUDERTOR&) = delete;
    // Leaves every colleague connected to it connected to none. Not from inside one of its own deliveries.
    ~PLAUDERTOR();

    // Appends the colleague to the registry unless it is there already. A registered colleague is connected
    // here: one connected to another mediator leaves that one.
    void anmelden(KOLLEGE& kollege);
    // Takes the colleague out of the registry. It stays connected, so it still gets a line being delivered
    // as it logs out, and can log in again.
    void abmelden(KOLLEGE& kollege);
    // Hands the text to every colleague registered at this moment, each once, in registry order, whatever
    // they do on receipt; a colleague that leaves this mediator altogether before its turn is passed over.
    void verteilen(const std::string& text);

    const std::vector<KOLLEGE*>& kollegen() const { return kollegen_; }
    // Whether the colleague is in the registry: what "logged in" means.
    bool angemeldet(const KOLLEGE& kollege) const;

private:
    // A colleague tells its mediator when it leaves it altogether: for another mediator or none, or by
    // being destroyed.
    friend class KOLLEGE;

    // The colleague leaves this mediator altogether: out of the registry and of every delivery still under
    // way, connected to none.
    void entlassen(KOLLEGE& kollege);

    std::vector<KOLLEGE*> kollegen_;
    // Every colleague whose aktplaudertor is this one, logged in or not.
    std::vector<KOLLEGE*> verbundene_;
    // The receivers of each delivery under way, the innermost last: a colleague may send on receipt.
    std::vector<std::vector<KOLLEGE*>*> zustellungen_;
};
