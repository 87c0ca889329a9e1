// Delivery and the status panel, measured in process on the real window (it needs an X server: run it
// under scripts/with-xvfb).
//   delivery: one `senden` reaching the three logged-in colleagues, with each list already holding
//             0, 1,000, 100,000 or 1,000,000 lines; alone, and followed by the repaint it causes;
//   panel:    `auffrischen`, and a repaint of the whole window, each until the X server has drawn it.
// Each figure is the median of repeated runs of a fixed number of calls, so that the "0 lines" list
// holds no more than a few ten thousand lines while it is measured. After Google Benchmark's own output,
// prints Markdown table rows: | measure | figure | goal | met |.

#include "bench/everyone_logged_in.h"
#include "wel/wel_application.h"
#include "window/anwendung.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string zeile = "1: hier schreiben";

// The window with all three colleagues logged in, on screen, lists filled to the given length.
class FENSTER_MIT_LISTEN {
public:
    explicit FENSTER_MIT_LISTEN(int lines) : fenster_(&everyone_logged_in(anwendung_)) {
        for (int i = fenster_->kollege_1.liste_1().count(); i < lines; ++i) {
            fenster_->plaudertor.verteilen(zeile);
        }
        WEL_APPLICATION::process_pending_messages();
    }

    ANWENDUNGS_FENSTER& operator*() { return *fenster_; }
    ANWENDUNGS_FENSTER* operator->() { return fenster_; }

private:
    ANWENDUNG anwendung_;
    ANWENDUNGS_FENSTER* fenster_;
};

// One window per list length, built on first use and kept, so that filling a million lines is paid once.
ANWENDUNGS_FENSTER& fenster(int lines) {
    static std::map<int, std::unique_ptr<FENSTER_MIT_LISTEN>> fenster;
    auto& slot = fenster[lines];
    if (!slot) {
        // Only one window on screen at a time, so that none covers another.
        for (auto& [_, other] : fenster) {
            if (other) {
                (*other)->destroy();
            }
        }
        slot = std::make_unique<FENSTER_MIT_LISTEN>(lines);
    }
    if (!(*slot)->shown()) {
        (*slot)->show();
        WEL_APPLICATION::process_pending_messages();
    }
    return **slot;
}

void BM_senden(benchmark::State& state) {
    ANWENDUNGS_FENSTER& f = fenster(int(state.range(0)));
    for (auto _ : state) {
        f.kollege_1.senden(zeile);
    }
    state.counters["lines"] = f.kollege_1.liste_1().count();
}

void BM_senden_und_zeichnen(benchmark::State& state) {
    ANWENDUNGS_FENSTER& f = fenster(int(state.range(0)));
    for (auto _ : state) {
        f.kollege_1.senden(zeile);
        WEL_APPLICATION::process_pending_messages();
    }
    state.counters["lines"] = f.kollege_1.liste_1().count();
}

void BM_auffrischen(benchmark::State& state) {
    ANWENDUNGS_FENSTER& f = fenster(1000);
    for (auto _ : state) {
        f.auffrischen();
        WEL_APPLICATION::process_pending_messages();
    }
}

void BM_ganzes_fenster_zeichnen(benchmark::State& state) {
    ANWENDUNGS_FENSTER& f = fenster(1000);
    for (auto _ : state) {
        f.invalidate();
        WEL_APPLICATION::process_pending_messages();
    }
}

constexpr int repetitions = 15;

BENCHMARK(BM_senden)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(2000)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_senden_und_zeichnen)
    ->Arg(0)
    ->Arg(1000000)
    ->Iterations(200)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_auffrischen)
    ->Iterations(200)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ganzes_fenster_zeichnen)
    ->Iterations(50)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Keeps the median of every benchmark, in µs, by name and argument, for the table.
class MEDIAN_REPORTER : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                medians[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> medians;
};

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

void row(const std::string& measure, const std::string& figure, const std::string& goal = "",
         const std::string& met = "") {
    std::printf("| %s | %s | %s | %s |\n", measure.c_str(), figure.c_str(), goal.c_str(), met.c_str());
}

} // namespace

int main(int argc, char** argv) {
    // The repetitions of all benchmarks run in random order, so that a busy spell of the machine does not
    // fall on one list length only. Flags given on the command line still win.
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    MEDIAN_REPORTER reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    const auto& m = reporter.medians;
    auto get = [&](const std::string& name) {
        const auto found = m.find(name);
        return found != m.end() ? found->second : 0.0;
    };
    std::printf("\n");
    const double at_zero = get("BM_senden/0");
    for (const char* lines : {"0", "1000", "100000", "1000000"}) {
        const double t = get(std::string("BM_senden/") + lines);
        const bool last = std::string(lines) == "1000000";
        row(std::string("delivery: one senden to 3 lists of ") + lines + " lines",
            format("%.3f µs", t) + (at_zero > 0 ? format(" (%.2f× of 0)", t / at_zero) : ""),
            last ? "≤ 1.5× of 0" : "", last ? (t <= 1.5 * at_zero ? "met" : "missed") : "");
    }
    const double painted_zero = get("BM_senden_und_zeichnen/0");
    const double painted_million = get("BM_senden_und_zeichnen/1000000");
    row("delivery + repaint of the 3 lists, 0 lines", format("%.1f µs", painted_zero));
    row("delivery + repaint of the 3 lists, 1,000,000 lines",
        format("%.1f µs", painted_million) + format(" (%.2f× of 0)", painted_million / painted_zero),
        "≤ 1.5× of 0", painted_million <= 1.5 * painted_zero ? "met" : "missed");
    const double panel = get("BM_auffrischen/");
    const double full = get("BM_ganzes_fenster_zeichnen/");
    row("panel: auffrischen, drawn by the X server", format("%.3f ms", panel / 1000), "≪ 16 ms",
        panel < 16000 ? "met" : "missed");
    row("panel: repaint of the whole window, drawn by the X server", format("%.3f ms", full / 1000),
        "≪ 16 ms", full < 16000 ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
