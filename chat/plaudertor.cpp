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
    for (KOLLEGE* kollege : kollegen_) {
        kollege->empfangen(text);
    }
}
