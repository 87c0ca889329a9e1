// The instructions that delivery and the panel execute in the program itself, counted by callgrind:
// unlike the times of delivery_bench, they do not move with what else the machine is doing. The X
// server's share of drawing is not in them. Run it as
//   valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=BASE delivery_instructions BASE
// under an X server; callgrind writes each measurement to BASE.1, BASE.2, ..., which this program reads
// back. Prints Markdown table rows: | measure | figure | goal | met |.

#include "bench/everyone_logged_in.h"
#include "wel/wel_application.h"
#include "window/anwendung.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

const std::string zeile = "1: hier schreiben";
constexpr int warm_up = 100;
constexpr int calls = 1000;

std::string base;
int dumps = 0;

// Instructions per call of the given operation, once callgrind has translated its code.
template <class OPERATION>
double instructions_per_call(OPERATION operation, int count = calls) {
    for (int i = 0; i < warm_up; ++i) {
        operation();
    }
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < count; ++i) {
        operation();
    }
    CALLGRIND_DUMP_STATS;
    CALLGRIND_STOP_INSTRUMENTATION;
    std::ifstream dump(base + "." + std::to_string(++dumps));
    for (std::string line; std::getline(dump, line);) {
        if (line.rfind("summary:", 0) == 0) {
            return std::stod(line.substr(8)) / count;
        }
    }
    return -1;
}

// The window with all three colleagues logged in and their lists filled to the given length.
double senden_at(int lines) {
    ANWENDUNG anwendung;
    ANWENDUNGS_FENSTER& fenster = everyone_logged_in(anwendung);
    for (int i = fenster.kollege_1.liste_1().count(); i < lines; ++i) {
        fenster.plaudertor.verteilen(zeile);
    }
    WEL_APPLICATION::process_pending_messages();
    const double per_call = instructions_per_call([&] { fenster.kollege_1.senden(zeile); });
    fenster.destroy();
    WEL_APPLICATION::process_pending_messages();
    return per_call;
}

void row(const std::string& measure, const std::string& figure, const std::string& goal = "",
         const std::string& met = "") {
    std::printf("| %s | %s | %s | %s |\n", measure.c_str(), figure.c_str(), goal.c_str(), met.c_str());
}

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !RUNNING_ON_VALGRIND) {
        std::fprintf(stderr, "usage: valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=BASE "
                             "delivery_instructions BASE\n");
        return 2;
    }
    base = argv[1];
    const double at_zero = senden_at(0);
    const double at_million = senden_at(1000000);
    row("delivery instructions (callgrind): one senden to 3 lists of 0 lines", format("%.0f", at_zero));
    row("delivery instructions (callgrind): one senden to 3 lists of 1000000 lines",
        format("%.0f", at_million) + format(" (%.2f× of 0)", at_million / at_zero), "≤ 1.5× of 0",
        at_million <= 1.5 * at_zero ? "met" : "missed");

    ANWENDUNG anwendung;
    ANWENDUNGS_FENSTER& fenster = everyone_logged_in(anwendung);
    for (int i = 0; i < 1000; ++i) {
        fenster.plaudertor.verteilen(zeile);
    }
    WEL_APPLICATION::process_pending_messages();
    const double panel = instructions_per_call([&] {
        fenster.auffrischen();
        WEL_APPLICATION::process_pending_messages();
    });
    const double full = instructions_per_call(
        [&] {
            fenster.invalidate();
            WEL_APPLICATION::process_pending_messages();
        },
        100);
    row("panel instructions (callgrind): auffrischen", format("%.0f", panel));
    row("panel instructions (callgrind): repaint of the whole window", format("%.0f", full));
    return 0;
}
