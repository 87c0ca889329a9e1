// Random sequences of clicks and texts, run through the real window's controls and, side by side, through
// a model written straight from the state table (tests/support/chat_model.h). After every event the two
// must agree on every list's lines, every login flag, the registry's order, every field and the panel's
// lines; every few hundred events on the panel's pixels as well. A divergence is reported with its seed
// and the shortest sequence of events that still shows it.
//
// PLAUDERTOR_SEED=n repeats a run; PLAUDERTOR_EVENTS=n sets its length (20,000 by default). Without a
// seed each run draws a new one and prints it first.

#include "tests/support/chat_model.h"
#include "tests/support/demo_shown.h"
#include "tests/support/hostile_texts.h"
#include "tests/support/panel_pixels.h"
#include "tests/support/panel_recorder.h"
#include "tests/support/shrink.h"
#include "wel/wel_application.h"
#ifdef PLAUDERTOR_UNDER_WINE
#include "tests/win32/wine_limits.h"
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class ACTION { log_in, log_out, send, replace_field, select_line };

struct EVENT {
    ACTION action;
    int colleague;
    std::string text;      // replace_field: the new text
    std::string text_name; // where the text came from, for the report
    int line = 0;          // select_line: the line clicked, possibly outside the list
};

std::string shown(std::string_view text, std::size_t at_most = 60) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < at_most; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    std::string result = "\"" + out + "\"";
    if (text.size() > at_most) {
        result += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return result;
}

std::string describe(const EVENT& e) {
    const std::string n = std::to_string(e.colleague);
    switch (e.action) {
    case ACTION::log_in:
        return "Anmelden " + n;
    case ACTION::log_out:
        return "Abmelden " + n;
    case ACTION::send:
        return "Senden " + n;
    case ACTION::replace_field:
        return "field " + n + " := " + shown(e.text) + " [" + e.text_name + "]";
    case ACTION::select_line:
        return "select line " + std::to_string(e.line) + " of list " + n;
    }
    return "?";
}

// Events are drawn from the model's state only, never from the window's, so that a run is the same
// sequence whatever the window does.
class EVENT_SOURCE {
public:
    explicit EVENT_SOURCE(std::uint64_t seed) : random_(seed) {}

    EVENT next(const CHAT_MODEL& model) {
        EVENT e{};
        e.colleague = std::uniform_int_distribution<int>(1, CHAT_MODEL::colleagues)(random_);
        const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
        if (roll < 15) {
            e.action = ACTION::log_in;
        } else if (roll < 27) {
            e.action = ACTION::log_out;
        } else if (roll < 55) {
            e.action = ACTION::send;
        } else if (roll < 85) {
            e.action = ACTION::replace_field;
            if (std::uniform_int_distribution<int>(0, 1)(random_) == 0) {
                const auto& table = hostile_texts();
                const HOSTILE_TEXT& h =
                    table[std::uniform_int_distribution<std::size_t>(0, table.size() - 1)(random_)];
                e.text = h.text;
                e.text_name = h.name;
            } else {
                e.text = random_unicode(random_);
                e.text_name = "random";
            }
#ifdef PLAUDERTOR_UNDER_WINE
            e.text = without_wine_crashers(e.text);
#endif
        } else {
            e.action = ACTION::select_line;
            const int count = int(model.lines(e.colleague).size());
            e.line = std::uniform_int_distribution<int>(-1, count + 1)(random_);
        }
        return e;
    }

private:
    std::mt19937_64 random_;
};

// The real window, shown on the test's X server, next to the model; both take the same events.
class SESSION {
public:
    SESSION() {
        if (!shown_.started()) {
            throw std::runtime_error("the window never showed its first picture");
        }
    }

    void apply(const EVENT& e) {
        switch (e.action) {
        case ACTION::log_in:
            demo_[e.colleague].anmelden.click();
            model_.log_in(e.colleague);
            break;
        case ACTION::log_out:
            demo_[e.colleague].abmelden.click();
            model_.log_out(e.colleague);
            break;
        case ACTION::send:
            demo_[e.colleague].senden.click();
            model_.send(e.colleague);
            break;
        case ACTION::replace_field:
            demo_[e.colleague].edit.set_text(e.text);
            model_.replace_field(e.colleague, e.text);
            break;
        case ACTION::select_line:
            // A selection is reported to the window, which must not react to it.
            demo_[e.colleague].liste.select_item(e.line);
            demo_[e.colleague].liste.notify();
            break;
        }
        WEL_APPLICATION::process_pending_messages();
    }

    // The first difference between window and model, if there is one. A full comparison reads every
    // line of every list; otherwise only the lines that arrived since the last comparison are read.
    std::optional<std::string> divergence(bool full, bool pixels) {
        std::ostringstream why;
        for (int n = 1; n <= CHAT_MODEL::colleagues; ++n) {
            const bool flag = demo_.angemeldet(n);
            if (flag != model_.logged_in(n)) {
                why << "flag of colleague " << n << " is " << flag << ", model says " << model_.logged_in(n);
                return why.str();
            }
            const WEL_SINGLE_SELECTION_LIST_BOX& l = demo_[n].liste;
            const std::vector<std::string>& expected = model_.lines(n);
            if (std::size_t(l.count()) != expected.size()) {
                why << "list " << n << " holds " << l.count() << " lines, model " << expected.size();
                return why.str();
            }
            for (std::size_t i = full ? 0 : checked_[n - 1]; i < expected.size(); ++i) {
                const std::string line = l.i_th_text(int(i));
                if (line != expected[i]) {
                    why << "list " << n << " line " << i << " is " << shown(line) << ", model "
                        << shown(expected[i]);
                    return why.str();
                }
            }
            checked_[n - 1] = expected.size();
            if (demo_[n].edit.text() != model_.field(n)) {
                why << "field " << n << " holds " << shown(demo_[n].edit.text()) << ", model "
                    << shown(model_.field(n));
                return why.str();
            }
        }
        if (demo_.registry() != model_.registry()) {
            why << "registry order " << numbers(demo_.registry()) << ", model " << numbers(model_.registry());
            return why.str();
        }
        if (auto panel = panel_divergence()) {
            return panel;
        }
        if (pixels) {
            return pixel_divergence();
        }
        return std::nullopt;
    }

private:
    static std::string numbers(const std::vector<int>& order) {
        std::string out = "[";
        for (const int n : order) {
            out += (out.size() > 1 ? " " : "") + std::to_string(n);
        }
        return out + "]";
    }

    // What the panel draws, read from the drawing calls themselves.
    std::optional<std::string> panel_divergence() {
        PANEL_RECORDER recorder;
        demo_.fenster.zeichnen(recorder);
        const WEL_COLOR_REF white(255, 255, 255);
        std::vector<PANEL_RECORDER::TEXT> expected = {
            {PANEL_PIXELS::caption_x, PANEL_PIXELS::caption_y, "Plaudertor", white}};
        for (const CHAT_MODEL::PANEL_LINE& line : model_.panel_lines()) {
            expected.push_back({line.x, line.y, line.text, WEL_COLOR_REF(line.red, line.green, line.blue)});
        }
        const PANEL_RECORDER::RECTANGLE box{PANEL_PIXELS::left, PANEL_PIXELS::top, PANEL_PIXELS::right,
                                            PANEL_PIXELS::bottom};
        if (recorder.rectangles() != std::vector<PANEL_RECORDER::RECTANGLE>{box}) {
            return "the panel's box is not the one rectangle (290,15)-(410,110)";
        }
        if (recorder.texts() != expected) {
            std::string drawn;
            for (const auto& t : recorder.texts()) {
                drawn += " \"" + t.text + "\"@" + std::to_string(t.y);
            }
            return "the panel draws" + drawn + ", model has " + std::to_string(expected.size() - 1) +
                   " lines";
        }
        return std::nullopt;
    }

    // The panel on screen: the outlined white box, and each colleague's coloured line present exactly
    // while the model has the colleague logged in.
    std::optional<std::string> pixel_divergence() {
        std::vector<int> logged_in;
        for (int n = 1; n <= CHAT_MODEL::colleagues; ++n) {
            if (model_.logged_in(n)) {
                logged_in.push_back(n);
            }
        }
        const std::string seen = PANEL_PIXELS(shown_.grab()).summary();
        if (seen != PANEL_PIXELS::showing(logged_in)) {
            return "the panel on screen shows \"" + seen + "\", model says \"" +
                   PANEL_PIXELS::showing(logged_in) + "\"";
        }
        return std::nullopt;
    }

    DEMO_SHOWN shown_;
    DEMO_WINDOW& demo_ = shown_.demo;
    CHAT_MODEL model_;
    std::size_t checked_[CHAT_MODEL::colleagues] = {};
};
constexpr int pixel_every = 250;
constexpr int full_every = 500;

std::uint64_t env_number(const char* name, std::uint64_t otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : otherwise;
}

// Runs the events on a fresh window; the index of the first event after which it diverges, and why.
std::optional<std::pair<std::size_t, std::string>> first_divergence(const std::vector<EVENT>& events) {
    SESSION session;
    for (std::size_t i = 0; i < events.size(); ++i) {
        session.apply(events[i]);
        const bool last = i + 1 == events.size();
        if (auto why = session.divergence(last, last || (i + 1) % pixel_every == 0)) {
            return std::make_pair(i, *why);
        }
    }
    return std::nullopt;
}

TEST(ModelRandomTest, WindowAgreesWithTheModelAfterEveryEvent) {
    const std::uint64_t seed = env_number("PLAUDERTOR_SEED", std::random_device{}());
    const std::size_t count = env_number("PLAUDERTOR_EVENTS", 20000);
    std::printf("seed %llu, %zu events (repeat with PLAUDERTOR_SEED=%llu PLAUDERTOR_EVENTS=%zu)\n",
                static_cast<unsigned long long>(seed), count, static_cast<unsigned long long>(seed), count);
    std::fflush(stdout);

    EVENT_SOURCE source(seed);
    std::vector<EVENT> events;
    std::optional<std::string> why;
    {
        SESSION session;
        CHAT_MODEL shadow; // only to draw the events from, as a replay will
        for (std::size_t i = 0; i < count && !why; ++i) {
            events.push_back(source.next(shadow));
            const EVENT& e = events.back();
            switch (e.action) {
            case ACTION::log_in:
                shadow.log_in(e.colleague);
                break;
            case ACTION::log_out:
                shadow.log_out(e.colleague);
                break;
            case ACTION::send:
                shadow.send(e.colleague);
                break;
            case ACTION::replace_field:
                shadow.replace_field(e.colleague, e.text);
                break;
            case ACTION::select_line:
                break;
            }
            session.apply(e);
            const bool last = i + 1 == count;
            why = session.divergence(last || (i + 1) % full_every == 0, last || (i + 1) % pixel_every == 0);
        }
    }
    if (!why) {
        return;
    }

    std::vector<EVENT> shortest = shrink(
        events, [](const std::vector<EVENT>& candidate) { return first_divergence(candidate).has_value(); });
    const auto last = first_divergence(shortest);
    std::ostringstream report;
    report << "window and model diverge after event " << events.size() << " of seed " << seed << ": " << *why
           << "\nshortest sequence that shows it (" << shortest.size() << " events):\n";
    for (std::size_t i = 0; i < shortest.size(); ++i) {
        report << "  " << i + 1 << ". " << describe(shortest[i]) << "\n";
    }
    if (last) {
        report << "  -> " << last->second << "\n";
    }
    ADD_FAILURE() << report.str();
}

// The shrinker itself, on a fault that needs two particular events in order among many.
TEST(ModelRandomTest, ShrinkingKeepsOnlyTheEventsThatShowTheFault) {
    std::vector<int> events;
    events.reserve(500);
    for (int i = 0; i < 500; ++i) {
        events.push_back(i % 7);
    }
    events[123] = 40;
    events[321] = 41;
    const auto fails = [](const std::vector<int>& candidate) {
        const auto first = std::find(candidate.begin(), candidate.end(), 40);
        return first != candidate.end() && std::find(first, candidate.end(), 41) != candidate.end();
    };
    EXPECT_EQ(shrink(events, fails), (std::vector<int>{40, 41}));
}

} // namespace
