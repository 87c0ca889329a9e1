#include "chat/plaudertor.h"

#include "chat/kollege.h"

#include <algorithm>

void PLAUDERTOR::anmelden(KOLLEGE& kollege) {
    if (std::find(kollegen_.begin(), kollegen_.end(), &kollege) == kollegen_.end()) {
        kollegen_.push_back(&kollege);
    }
}

void PLAUDERTOR::abmelden(KOLLEGE& kollege) {
    std::erase(kollegen_, &kollege);
}

void PLAUDERTOR::verteilen(const std::string& text) {
    // A colleague may log in or out when a line reaches it: that changes who gets the next line, so this one
    // goes to a copy of the registry as it was when the line was sent.
    const std::vector<KOLLEGE*> empfaenger = kollegen_;
    for (KOLLEGE* kollege : empfaenger) {
        kollege->empfangen(text);
    }
}
