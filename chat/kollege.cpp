#include "chat/kollege.h"

#include "chat/plaudertor.h"
#include "wel/wel_single_selection_list_box.h"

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
    aktplaudertor_->verteilen(text);
}

void KOLLEGE::anzeigen(WEL_SINGLE_SELECTION_LIST_BOX& liste, const std::string& text) {
    liste.add_string(text);
    liste.set_top_index(liste.count() - 1);
}
