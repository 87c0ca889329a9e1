/*
 * Constructs the window in place inside the optional; later calls return that same object.
 */
#include "window/anwendung.h"

ANWENDUNGS_FENSTER& ANWENDUNG::hauptfenster() {
    if (!hauptfenster_) {
        hauptfenster_.emplace();
    }
    return *hauptfenster_;
}
