/*
 * Runs the application and returns its exit code, first showing the failure text if that is not 0.
 */
#include "window/anwendung.h"

int main() {
    ANWENDUNG anwendung;
    const int code = anwendung.run();
    if (code != 0) {
        WEL_APPLICATION::say(anwendung.failure());
    }
    return code;
}
