#include "chat/kollege.h"

#include "chat/plaudertor.h"

void KOLLEGE::verbinden(PLAUDERTOR* plaudertor) {
    if (aktplaudertor_ != nullptr) {
        aktplaudertor_->abmelden(*this);
    }
    aktplaudertor_ = plaudertor;
    if (aktplaudertor_ != nullptr) {
        aktplaudertor_->anmelden(*this);
    }
}

void KOLLEGE::senden(const std::string& text) {
    if (aktplaudertor_ != nullptr) {
        aktplaudertor_->verteilen(text);
    }
}
