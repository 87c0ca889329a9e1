// Measures whole programs from outside, as a person would see them, on the X server named by DISPLAY:
//   start-up: from exec until the window is mapped with the status panel's outline on screen, i.e. the
//             pixel at (290, 15) is the outline's black and the one inside it the panel's white; the
//             programs take turns, round after round, so that a busy moment of the machine hits all alike;
//   peak RSS: the child's high-water resident set (VmHWM) right after start-up. Not wait4()'s ru_maxrss:
//             the kernel folds into it the resident set of the memory the child had before exec, which
//             with posix_spawn is this probe's own, so every program would look at least as big as it;
//   idle:     CPU ticks and voluntary context switches over a stretch in which nothing happens, for every
//             program side by side, then for the judged one with the focus in a field once its caret rests.
// Prints Markdown table rows: | measure | figure | goal | met |.
//   instructions (--instructions): executed until the panel is on screen, counted by callgrind.
// Usage: startup_probe [--rounds N] [--idle SECONDS] [--instructions] NAME=PATH...
// The first program is the one judged, the second its toolkit floor.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using CLOCK = std::chrono::steady_clock;

struct PROGRAM {
    std::string name;
    std::string path;
    std::vector<double> startup_ms;
    std::vector<double> cpu_ms;
    std::vector<double> peak_rss_kib;
};

struct STARTED {
    pid_t pid = -1;
    double ready_ms = -1;
    Window window = 0;
};

// How long a caret blinks without input before it rests, as the desktops do.
constexpr int caret_rest_s = 10;

// How long to wait between two looks at the panel's pixels.
int poll_interval_us = 500;

int ignore_errors(Display*, XErrorEvent*) {
    return 0;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// True once the panel's outline is on screen: the corner pixel black, the one diagonally inside white.
bool panel_shown(Display* display, Window window) {
    XImage* image = XGetImage(display, window, 290, 15, 2, 2, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    const bool shown =
        (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0 && (XGetPixel(image, 1, 1) & 0xFFFFFF) == 0xFFFFFF;
    XDestroyImage(image);
    return shown;
}

// Starts the program and waits until its panel is on screen. Its window is the first normal top-level
// window of at least 100 pixels created after the start: the toolkit's own helper windows are 1x1, and a
// window manager creates its frame only once the program asks for its window to be mapped.
STARTED start(Display* display, const std::vector<std::string>& command, int timeout_s = 10) {
    XSync(display, True);
    STARTED started;
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    const auto begin = CLOCK::now();
    if (posix_spawnp(&started.pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "startup_probe: cannot start %s\n", argv[0]);
        std::exit(1);
    }
    // Until the window is mapped (or handed to a window manager's frame) the probe only waits for the
    // X server's notices, so that it takes no time from the program while the program starts.
    Window window = 0;
    bool mapped = false;
    const auto deadline = begin + std::chrono::seconds(timeout_s);
    while (CLOCK::now() < deadline) {
        while (!mapped && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const XCreateWindowEvent& created = event.xcreatewindow;
            if (event.type == CreateNotify && window == 0 && !created.override_redirect &&
                created.width >= 100) {
                window = created.window;
            } else if (window != 0 && ((event.type == MapNotify && event.xmap.window == window) ||
                                       (event.type == ReparentNotify && event.xreparent.window == window))) {
                mapped = true;
            }
        }
        if (mapped && panel_shown(display, window)) {
            started.window = window;
            started.ready_ms = std::chrono::duration<double, std::milli>(CLOCK::now() - begin).count();
            break;
        }
        if (mapped) {
            std::this_thread::sleep_for(std::chrono::microseconds(poll_interval_us));
        } else {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 100);
        }
    }
    return started;
}

void stop(pid_t pid, rusage* usage) {
    kill(pid, SIGTERM);
    int status = 0;
    wait4(pid, &status, 0, usage);
}

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// The program's peak resident set so far, in KiB.
double peak_rss_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6));
        }
    }
    return 0;
}

struct IDLE_SAMPLE {
    long ticks = 0;
    long voluntary_switches = 0;
};

IDLE_SAMPLE sample(pid_t pid) {
    IDLE_SAMPLE s;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the command name, which may itself hold spaces: state is field 3, utime 14, stime 15.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::vector<std::string> field;
    for (std::string f; fields >> f;) {
        field.push_back(f);
    }
    if (field.size() > 12) {
        s.ticks = std::stol(field[11]) + std::stol(field[12]);
    }
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    while (std::getline(status, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
            s.voluntary_switches = std::stol(line.substr(line.find(':') + 1));
        }
    }
    return s;
}

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Instructions the program executes until its panel is on screen, counted by callgrind; unlike a time,
// this does not change with what else the machine is doing.
long instructions_until_ready(Display* display, const PROGRAM& program) {
    const std::string out = "/tmp/startup_probe." + std::to_string(getpid()) + ".callgrind";
    const STARTED started = start(
        display,
        {"valgrind", "--tool=callgrind", "--log-file=/dev/null", "--callgrind-out-file=" + out, program.path},
        120);
    rusage usage{};
    stop(started.pid, &usage);
    long total = -1;
    std::ifstream file(out);
    for (std::string line; std::getline(file, line);) {
        if (started.ready_ms >= 0 && line.rfind("summary:", 0) == 0) {
            total = std::stol(line.substr(8));
        }
    }
    std::remove(out.c_str());
    return total;
}

// A ratio is judged as it is printed, to two decimals: what lies below that is the grain of the
// measurement (a page of a mapped file, the font library's own variations), not the program.
std::string verdict(double ratio) {
    return ratio < 1.005 ? "met" : "missed";
}

void row(const std::string& measure, const std::string& figure, const std::string& goal = "",
         const std::string& met = "") {
    std::printf("| %s | %s | %s | %s |\n", measure.c_str(), figure.c_str(), goal.c_str(), met.c_str());
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    int idle_seconds = 10;
    bool instructions = false;
    std::vector<PROGRAM> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--rounds" && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else if (argument == "--idle" && i + 1 < argc) {
            idle_seconds = std::atoi(argv[++i]);
        } else if (argument == "--poll-us" && i + 1 < argc) {
            poll_interval_us = std::atoi(argv[++i]);
        } else if (argument == "--instructions") {
            instructions = true;
        } else if (argument.find('=') != std::string::npos) {
            PROGRAM program;
            program.name = argument.substr(0, argument.find('='));
            program.path = argument.substr(argument.find('=') + 1);
            programs.push_back(program);
        } else {
            std::fprintf(
                stderr, "usage: startup_probe [--rounds N] [--idle SECONDS] [--instructions] NAME=PATH...\n");
            return 2;
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || programs.empty()) {
        std::fprintf(stderr, "startup_probe: no X display, or no program to measure\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // One untimed start of each first, so that every program finds its files in the page cache.
    for (PROGRAM& program : programs) {
        rusage usage{};
        stop(start(display, {program.path}).pid, &usage);
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            // Each round begins with a different program, so none is always the first after a pause.
            PROGRAM& program = programs[(k + std::size_t(round)) % programs.size()];
            const STARTED started = start(display, {program.path});
            const double peak_rss = peak_rss_kib(started.pid);
            rusage usage{};
            stop(started.pid, &usage);
            if (started.ready_ms < 0) {
                std::fprintf(stderr, "startup_probe: %s never showed its panel\n", program.name.c_str());
                return 1;
            }
            program.startup_ms.push_back(started.ready_ms);
            program.cpu_ms.push_back((seconds(usage.ru_utime) + seconds(usage.ru_stime)) * 1000);
            program.peak_rss_kib.push_back(peak_rss);
        }
    }

    const PROGRAM& judged = programs.front();
    const std::string runs = " (median of " + std::to_string(rounds) + ")";
    for (const PROGRAM& program : programs) {
        row("start-up, exec → panel on screen: " + program.name + runs,
            format("%.1f ms", median(program.startup_ms)) + format(" (CPU %.1f ms)", median(program.cpu_ms)));
    }
    for (std::size_t k = 1; k < programs.size(); ++k) {
        const double ratio = median(judged.startup_ms) / median(programs[k].startup_ms);
        const double cpu_ratio = median(judged.cpu_ms) / median(programs[k].cpu_ms);
        const bool toolkit = k == 1;
        row("start-up, " + judged.name + " ÷ " + programs[k].name,
            format("%.2f×", ratio) + format(" (CPU %.2f×)", cpu_ratio), toolkit ? "≤ 1.0×" : "report",
            toolkit ? verdict(ratio) : "");
    }
    if (instructions) {
        std::vector<long> counts;
        for (const PROGRAM& program : programs) {
            counts.push_back(instructions_until_ready(display, program));
            row("start-up instructions (callgrind): " + program.name,
                format("%.1f M", double(counts.back()) / 1e6));
        }
        for (std::size_t k = 1; k < programs.size(); ++k) {
            const double ratio = double(counts[0]) / double(counts[k]);
            const bool toolkit = k == 1;
            row("start-up instructions, " + judged.name + " ÷ " + programs[k].name, format("%.2f×", ratio),
                toolkit ? "≤ 1.0×" : "report", toolkit ? verdict(ratio) : "");
        }
    }
    for (const PROGRAM& program : programs) {
        row("peak RSS: " + program.name + runs, format("%.0f KiB", median(program.peak_rss_kib)));
    }
    for (std::size_t k = 1; k < programs.size(); ++k) {
        const double ratio = median(judged.peak_rss_kib) / median(programs[k].peak_rss_kib);
        const bool toolkit = k == 1;
        row("peak RSS, " + judged.name + " ÷ " + programs[k].name, format("%.2f×", ratio),
            toolkit ? "≤ 1.0×" : "report", toolkit ? verdict(ratio) : "");
    }

    if (idle_seconds > 0) {
        // All programs idle side by side; each is on screen, and a later window only covers earlier ones.
        std::vector<pid_t> pids;
        for (const PROGRAM& program : programs) {
            pids.push_back(start(display, {program.path}).pid);
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::vector<IDLE_SAMPLE> before;
        for (pid_t pid : pids) {
            before.push_back(sample(pid));
        }
        std::this_thread::sleep_for(std::chrono::seconds(idle_seconds));
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const IDLE_SAMPLE after = sample(pids[k]);
            const long ticks = after.ticks - before[k].ticks;
            const long switches = after.voluntary_switches - before[k].voluntary_switches;
            const bool judged_one = k == 0;
            row("idle " + std::to_string(idle_seconds) + " s: " + programs[k].name,
                std::to_string(ticks) + " CPU ticks, " + std::to_string(switches) + " voluntary switches",
                judged_one ? "0 and 0" : "",
                judged_one ? (ticks == 0 && switches == 0 ? "met" : "missed") : "");
            rusage usage{};
            stop(pids[k], &usage);
        }
    }
    if (idle_seconds > 0) {
        // The judged program once more, with the focus in its first field, as a person leaves it: once the
        // caret has stopped blinking, it must rest as well.
        const STARTED focused = start(display, {judged.path});
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, focused.window, DefaultRootWindow(display), 120, 222, &x, &y, &child);
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::seconds(caret_rest_s + 1));
        const IDLE_SAMPLE before = sample(focused.pid);
        std::this_thread::sleep_for(std::chrono::seconds(idle_seconds));
        const IDLE_SAMPLE after = sample(focused.pid);
        const long ticks = after.ticks - before.ticks;
        const long switches = after.voluntary_switches - before.voluntary_switches;
        row("idle " + std::to_string(idle_seconds) + " s with the focus in a field, after the caret stopped: " +
                judged.name,
            std::to_string(ticks) + " CPU ticks, " + std::to_string(switches) + " voluntary switches", "0 and 0",
            ticks == 0 && switches == 0 ? "met" : "missed");
        rusage usage{};
        stop(focused.pid, &usage);
    }
    XCloseDisplay(display);
    return 0;
}
