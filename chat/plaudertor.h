#pragma once

#include <string>
#include <vector>

class KOLLEGE;

// The mediator: keeps the colleagues that are logged in, in the order they came, and hands every text it
// is given to each of them. It owns none of them and knows nothing of how they show what they receive.
class PLAUDERTOR {
public:
    PLAUDERTOR() = default;
    PLAUDERTOR(const PLAUDERTOR&) = delete;
    PLAUDERTOR& operator=(const PLAUDERTOR&) = delete;

    void anmelden(KOLLEGE& kollege);
    void abmelden(KOLLEGE& kollege);
    // Hands the text to every colleague registered at this moment, each once, in registry order, whatever
    // they do on receipt.
    void verteilen(const std::string& text);

    const std::vector<KOLLEGE*>& kollegen() const { return kollegen_; }

private:
    std::vector<KOLLEGE*> kollegen_;
};
