/*
 * Prepares the benchmarks' common starting state by driving the caller's own window.
 */
#include "bench/everyone_logged_in.h"

#include "wel/wel_application.h"
#include "window/anwendung.h"

ANWENDUNGS_FENSTER& everyone_logged_in(ANWENDUNG& anwendung) {
    ANWENDUNGS_FENSTER& fenster = anwendung.hauptfenster();
    fenster.show();
    fenster.anmelden_1_button.click();
    fenster.anmelden_2_button.click();
    fenster.anmelden_3_button.click();
    // Without this, events left by showing and clicking would count in the caller's first
    // measurement.
    WEL_APPLICATION::process_pending_messages();
    return fenster;
}
