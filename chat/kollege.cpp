#include "chat/kollege.h"

#include "chat/plaudertor.h"

KOLLEGE::~KOLLEGE() {
    if (aktplaudertor_ != nullptr) {
        aktplaudertor_->entlassen(*this);
    }
}

void KOLLEGE::verbinden(PLAUDERTOR* plaudertor) {
    if (aktplaudertor_ != nullptr) {
        aktplaudertor_->abmelden(*this);
    }
    if (plaudertor != nullptr) {
        // Registering connects, and leaves the mediator this colleague was connected to before, if another.
        plaudertor->anmelden(*this);
    } else if (aktplaudertor_ != nullptr) {
        aktplaudertor_->entlassen(*this);
    }
}

void KOLLEGE::senden(const std::string& text) {
    if (aktplaudertor_ != nullptr) {
        aktplaudertor_->verteilen(text);
    }
}
