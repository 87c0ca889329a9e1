// Heap bytes each stored line costs beyond its own text, after 1,000,000 deliveries to the three logged-in
// colleagues, as the allocator counts them (mallinfo2: bytes in use in the heap plus in blocks of their
// own, so capacity that a list has reserved but not yet filled counts too). Every delivery stores three
// copies of the line, one per list, and each copy counts as a stored line. Needs an X server.
// Prints Markdown table rows: | measure | figure | goal | met |.

#include "bench/everyone_logged_in.h"
#include "wel/wel_application.h"
#include "window/anwendung.h"

#include <cstdio>
#include <malloc.h>
#include <string>

namespace {

std::size_t heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace

int main() {
    constexpr int deliveries = 1000000;
    const std::string zeile = "1: hier schreiben";
    ANWENDUNG anwendung;
    ANWENDUNGS_FENSTER& fenster = everyone_logged_in(anwendung);

    const std::size_t before = heap_in_use();
    const int lines_before = fenster.kollege_1.liste_1().count() + fenster.kollege_2.liste_2().count() +
                             fenster.kollege_3.liste_3().count();
    for (int i = 0; i < deliveries; ++i) {
        fenster.kollege_1.senden(zeile);
    }
    WEL_APPLICATION::process_pending_messages();
    const std::size_t after = heap_in_use();
    const int stored = fenster.kollege_1.liste_1().count() + fenster.kollege_2.liste_2().count() +
                       fenster.kollege_3.liste_3().count() - lines_before;

    const double text = double(stored) * double(zeile.size());
    const double per_line = (double(after) - double(before) - text) / stored;
    char figure[96];
    std::snprintf(figure, sizeof figure, "%.1f bytes (%d lines of %zu bytes, %.1f MiB in all)", per_line,
                  stored, zeile.size(), (double(after) - double(before)) / (1 << 20));
    std::printf("| memory per stored line beyond its text, after %d deliveries | %s | ≤ 64 bytes | %s |\n",
                deliveries, figure, per_line <= 64 ? "met" : "missed");
    return 0;
}
