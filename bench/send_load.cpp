// 100,000 sends through the real window, in process, the way a person sends: text into colleague 1's
// field, a click on its "Senden", while all three colleagues are logged in. Checks that every line
// arrived, byte for byte, in all three lists (exit code 1 if not), and reports
//   - heap bytes per stored line (mallinfo2: bytes in use plus blocks of their own), with and without the
//     text itself, and the heap growth per byte of stored text;
//   - how long the first and the last thousand sends took, each followed by the repaint it causes.
// Needs an X server: scripts/with-xvfb build/bench/send_load

#include "bench/everyone_logged_in.h"
#include "wel/wel_application.h"
#include "window/anwendung.h"

#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

std::size_t heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Texts of a few lengths, so that growth can be told apart from a fixed cost per line.
std::string text_for(int i) {
    static const std::string lengths[] = {"kurz", "eine mittellange Nachricht an alle",
                                          std::string(120, 'x') + " lang"};
    return std::to_string(i) + " " + lengths[i % 3];
}

} // namespace

int main() {
    constexpr int sends = 100000;
    constexpr int window = 1000;
    ANWENDUNG anwendung;
    ANWENDUNGS_FENSTER& f = everyone_logged_in(anwendung);

    const std::vector<const WEL_SINGLE_SELECTION_LIST_BOX*> listen = {
        &f.kollege_1.liste_1(), &f.kollege_2.liste_2(), &f.kollege_3.liste_3()};
    std::vector<int> before_lines;
    for (const auto* liste : listen) {
        before_lines.push_back(liste->count());
    }
    const std::size_t before_heap = heap_in_use();
    std::size_t text_bytes = 0;
    using clock = std::chrono::steady_clock;
    std::vector<double> ms_per_window;
    auto start = clock::now();
    for (int i = 0; i < sends; ++i) {
        const std::string text = text_for(i);
        f.edit_1.set_text(text);
        f.senden_1_button.click();
        WEL_APPLICATION::process_pending_messages();
        text_bytes += 3 * (3 + text.size()); // "1: " + text, in each of the three lists
        if ((i + 1) % window == 0) {
            const auto now = clock::now();
            ms_per_window.push_back(std::chrono::duration<double, std::milli>(now - start).count());
            start = now;
        }
    }
    const std::size_t after_heap = heap_in_use();

    int missing = 0;
    for (std::size_t k = 0; k < listen.size(); ++k) {
        if (listen[k]->count() != before_lines[k] + sends) {
            std::printf("list %zu holds %d lines, expected %d\n", k + 1, listen[k]->count(),
                        before_lines[k] + sends);
            return 1;
        }
        for (int i = 0; i < sends; ++i) {
            missing += listen[k]->i_th_text(before_lines[k] + i) != "1: " + text_for(i) ? 1 : 0;
        }
    }
    if (missing != 0) {
        std::printf("%d lines did not arrive as sent\n", missing);
        return 1;
    }

    const double stored = 3.0 * sends;
    const double growth = double(after_heap) - double(before_heap);
    std::printf("| sends through the window | %d, every line in all three lists |\n", sends);
    std::printf("| heap growth per stored line | %.1f bytes (text %.1f, beyond the text %.1f) |\n",
                growth / stored, double(text_bytes) / stored, (growth - double(text_bytes)) / stored);
    std::printf("| heap growth per byte of stored text | %.2f |\n", growth / double(text_bytes));
    std::printf("| first %d sends | %.1f ms |\n", window, ms_per_window.front());
    std::printf("| last %d sends | %.1f ms |\n", window, ms_per_window.back());
    return 0;
}
