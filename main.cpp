#include "window/anwendung.h"

int main() {
    ANWENDUNG anwendung;
    return anwendung.run();
}
