#include "chat/plaudertor.h"

#include "chat/kollege.h"

#include <algorithm>

PLAUDERTOR::~PLAUDERTOR() {
    for (KOLLEGE* kollege : verbundene_) {
        kollege->aktplaudertor_ = nullptr;
    }
}

void PLAUDERTOR::anmelden(KOLLEGE& kollege) {
    if (kollege.aktplaudertor_ != this) {
        // Registered with two mediators, a colleague would leave only one of them when destroyed.
        if (kollege.aktplaudertor_ != nullptr) {
            kollege.aktplaudertor_->entlassen(kollege);
        }
        kollege.aktplaudertor_ = this;
        verbundene_.push_back(&kollege);
    }
    if (!angemeldet(kollege)) {
        kollegen_.push_back(&kollege);
    }
}

void PLAUDERTOR::abmelden(KOLLEGE& kollege) {
    std::erase(kollegen_, &kollege);
}

bool PLAUDERTOR::angemeldet(const KOLLEGE& kollege) const {
    return std::ranges::find(kollegen_, &kollege) != kollegen_.end();
}

void PLAUDERTOR::verteilen(const std::string& text) {
    // A colleague may log in or out when a line reaches it: that changes who gets the next line, so this one
    // goes to a copy of the registry as it was when the line was sent. A colleague that leaves altogether
    // meanwhile is struck from the copy, since it may be destroyed before its turn.
    std::vector<KOLLEGE*> empfaenger = kollegen_;
    zustellungen_.push_back(&empfaenger);
    try {
        for (KOLLEGE* kollege : empfaenger) {
            if (kollege != nullptr) {
                kollege->empfangen(text);
            }
        }
    } catch (...) {
        zustellungen_.pop_back();
        throw;
    }
    zustellungen_.pop_back();
}

void PLAUDERTOR::entlassen(KOLLEGE& kollege) {
    std::erase(kollegen_, &kollege);
    std::erase(verbundene_, &kollege);
    for (std::vector<KOLLEGE*>* empfaenger : zustellungen_) {
        std::ranges::replace(*empfaenger, &kollege, nullptr);
    }
    kollege.aktplaudertor_ = nullptr;
}
