// What a text as long as a field holds costs, in the real window on screen (run it under scripts/with-xvfb):
// a field holding 32,767 bytes of colour emoji, CJK or Arabic, repainted as a caret move repaints it, and
// that line delivered to the three lists, then a short line after it. Each figure is the time until the X
// server has drawn it, the best of a few tries. Prints Markdown table rows: | measure | figure | goal | met |.

#include "bench/everyone_logged_in.h"
#include "wel/wel_application.h"
#include "wel/wel_single_line_edit.h"
#include "window/anwendung.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using CLOCK = std::chrono::steady_clock;

double best_ms(const std::function<void()>& work, int tries = 3) {
    double best = 1e9;
    for (int i = 0; i < tries; ++i) {
        const auto begin = CLOCK::now();
        work();
        WEL_APPLICATION::process_pending_messages();
        best = std::min(best, std::chrono::duration<double, std::milli>(CLOCK::now() - begin).count());
    }
    return best;
}

// As many copies of the character as a field holds.
std::string filled_with(const std::string& character) {
    std::string text;
    while (text.size() + character.size() <= std::size_t(WEL_SINGLE_LINE_EDIT::limit_in_bytes)) {
        text += character;
    }
    return text;
}

void row(const std::string& measure, double ms, const std::string& goal = "", bool met = true) {
    std::printf("| %s | %.1f ms | %s | %s |\n", measure.c_str(), ms, goal.c_str(),
                goal.empty() ? "" : (met ? "met" : "missed"));
}

} // namespace

int main() {
    const struct {
        const char* name;
        std::string character;
    } scripts[] = {{"colour emoji", "🦊"}, {"CJK", "漢"}, {"Arabic", "ب"}};
    for (const auto& script : scripts) {
        ANWENDUNG anwendung;
        ANWENDUNGS_FENSTER& f = everyone_logged_in(anwendung);
        const std::string long_line = filled_with(script.character);
        const std::string name = std::string(script.name) + ": ";

        // The lists overflow first: every figure below then includes scrolling to the newest line, the
        // steady state of a chat.
        for (int line = 0; line < 20; ++line) {
            f.kollege_1.senden("1: voll");
        }
        WEL_APPLICATION::process_pending_messages();
        const double short_before = best_ms([&] { f.kollege_1.senden("1: kurz"); });
        row(name + "a short line to 3 lists", short_before);
        row(name + "a field filled with 32,767 bytes (laid out once)", best_ms([&] { f.edit_1.set_text(long_line); }, 1));
        const double repaint = best_ms([&] { f.invalidate(); });
        row(name + "a repaint of the window with that field, as a caret move causes", repaint, "≤ 100 ms",
            repaint <= 100);
        f.edit_1.set_text("");
        const double delivered = best_ms([&] { f.kollege_1.senden(long_line); }, 1);
        row(name + "that line delivered to 3 lists", delivered, "≤ 500 ms", delivered <= 500);
        const double short_after = best_ms([&] { f.kollege_1.senden("1: kurz"); });
        row(name + "a short line to 3 lists after it", short_after, "≤ 2× a short line without it",
            short_after <= 2 * short_before);
        f.destroy();
    }
    return 0;
}
