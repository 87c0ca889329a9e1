// Text in any language, as a person enters it in the built program: with a national keyboard layout and its
// dead keys, the Compose key, or pasted from another program in an older encoding. The
// field must hold it as UTF-8 (read back by copying it to the clipboard), and a pasted text must be sent as
// the same line the same text typed gives.

#include "tests/support/demo_program.h"
#include "tests/support/settle_until.h"
#include "tests/support/x_input.h"
#include "tests/support/x_screen.h"
#include "window/layout.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct KEY {
    unsigned long keysym;
    unsigned long held = 0;
};

struct CASE {
    const char* name;
    // What the program's environment says beyond the test's own: the locale (glibc's putenv drops a
    // variable given without a value) and the input method.
    std::vector<std::string> env;
    const char* layout;
    std::vector<KEY> keys;
    std::string typed;
    // Put on the clipboard by xclip with this target only, then pasted with Ctrl+V.
    std::string pasted;
    const char* paste_target;
    std::string in_field;
};

const std::vector<std::string> utf8_locale = {"LC_ALL", "LC_CTYPE", "LANG=C.UTF-8"};
const std::vector<std::string> c_locale = {"LC_ALL", "LC_CTYPE", "LANG"};
// Every character the cases type, put on keys before each program starts.
const std::string typed_characters = "Grüße € ÄÖÜ";

std::string run(const std::string& command, const std::string& input = {}) {
    FILE* pipe = popen(command.c_str(), input.empty() ? "r" : "w");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run " + command);
    }
    std::string output;
    if (input.empty()) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            output.append(buffer, n);
        }
    } else {
        std::fwrite(input.data(), 1, input.size(), pipe);
    }
    if (pclose(pipe) != 0) {
        throw std::runtime_error(command + " failed");
    }
    return output;
}

class TextInputTest : public ::testing::Test {
protected:
    unsigned long clipboard_owner() {
        auto* display = static_cast<Display*>(screen.display());
        return XGetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False));
    }

    // Waits until another program than `before` owns the clipboard: each takes it in its own time.
    bool clipboard_taken_from(unsigned long before) {
        return settle_until({}, [&] { return clipboard_owner() != before; }, 10000, 10);
    }

    // The field's whole text, as another program gets it by copy and paste.
    std::string field_text(DEMO_PROGRAM& program) {
        const unsigned long before = clipboard_owner();
        input.key(XK_a, {XK_Control_L});
        input.key(XK_c, {XK_Control_L});
        // An empty field copies nothing.
        if (!clipboard_taken_from(before)) {
            return {};
        }
        EXPECT_TRUE(program.round_trip());
        return run("xclip -o -selection clipboard -t UTF8_STRING");
    }

    // The list of colleague 1 after it sent its field.
    X_IMAGE sent(DEMO_PROGRAM& program) {
        program.click(input, "senden_1_button");
        EXPECT_TRUE(program.round_trip());
        return program.grab();
    }

    // A line of colleague 1's list as another program gets it: clicked, then copied with Ctrl+C.
    std::string copied_line(DEMO_PROGRAM& program, int row, const std::vector<unsigned long>& then_keys = {}) {
        const LAYOUT_ZEILE& liste = LAYOUT[finde_zeile("kollege_1")];
        // Another program holds the clipboard first, so that the copy shows as a change of owner; xclip
        // takes it from a process of its own, in its own time.
        const unsigned long earlier = clipboard_owner();
        run("xclip -selection clipboard -i", "-");
        EXPECT_TRUE(clipboard_taken_from(earlier));
        const unsigned long before = clipboard_owner();
        input.click(program.window(), liste.x + 20, liste.y + 1 + row * 14 + 7);
        for (unsigned long key : then_keys) {
            input.key(key);
        }
        input.key(XK_c, {XK_Control_L});
        if (!clipboard_taken_from(before)) {
            return {};
        }
        EXPECT_TRUE(program.round_trip());
        return run("xclip -o -selection clipboard -t UTF8_STRING");
    }

    static bool same_list(const X_IMAGE& a, const X_IMAGE& b) {
        const LAYOUT_ZEILE& liste = LAYOUT[finde_zeile("kollege_1")];
        return a.same_area(b, liste.x, liste.y, liste.breite, liste.hoehe);
    }

    // Starts the program, logs colleague 1 in and empties its field, ready for the keyboard.
    void start(std::optional<DEMO_PROGRAM>& program, const std::vector<std::string>& env) {
        program.reset();
        program.emplace(screen, PLAUDERTOR_BINARY, SCALED{}, env);
        ASSERT_NE(program->window(), 0u);
        ASSERT_TRUE(program->wait_for_start_picture());
        program->click(input, "anmelden_1_button");
        program->click(input, "edit_1");
        input.key(XK_a, {XK_Control_L});
        input.key(XK_BackSpace);
        ASSERT_TRUE(program->round_trip());
    }

    // Waits until the field no longer looks as in `before`: a pasted text or one an input method commits
    // comes in after the keys that asked for it.
    static bool field_changed(DEMO_PROGRAM& program, const X_IMAGE& before) {
        const LAYOUT_ZEILE& feld = LAYOUT[finde_zeile("edit_1")];
        return program.wait_for([&](const X_IMAGE& now) {
            return !now.same_area(before, feld.x, feld.y, feld.breite, feld.hoehe);
        });
    }

    // Waits until the field has looked the same for half a second, but for its blinking caret (one column
    // of pixels): an input method composes in its own time, after the keys.
    static bool field_settled(DEMO_PROGRAM& program) {
        const LAYOUT_ZEILE& feld = LAYOUT[finde_zeile("edit_1")];
        const auto differing = [&](const X_IMAGE& a, const X_IMAGE& b) {
            int count = 0;
            for (int y = feld.y; y < feld.y + feld.hoehe; ++y) {
                for (int x = feld.x; x < feld.x + feld.breite; ++x) {
                    count += a.pixel(x, y) == b.pixel(x, y) ? 0 : 1;
                }
            }
            return count;
        };
        X_IMAGE last = program.grab();
        auto since = std::chrono::steady_clock::now();
        return program.wait_for([&](const X_IMAGE& now) {
            if (differing(now, last) > feld.hoehe) {
                since = std::chrono::steady_clock::now();
            }
            last = now;
            return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(500);
        });
    }

    X_SCREEN screen;
    X_INPUT input{screen};
};

TEST_F(TextInputTest, EveryWayOfEnteringTextGivesTheFieldUtf8AndSendsWhatItShows) {
    // clang-format off
    const CASE cases[] = {
        {"Czech dead keys", utf8_locale, "cz",
         {{XK_dead_caron}, {XK_c}, {XK_dead_caron}, {XK_s}, {XK_dead_acute}, {XK_e}}, "", "", "", "čšé"},
        {"Compose beyond Latin-1", utf8_locale, "us",
         {{XK_Multi_key}, {XK_C}, {XK_equal}, {XK_Multi_key}, {XK_o}, {XK_e}}, "", "", "", "€œ"},
        {"typed in a UTF-8 locale", utf8_locale, "us", {}, typed_characters, "", "", typed_characters},
        {"typed in the C locale", c_locale, "us", {}, typed_characters, "", "", typed_characters},
        {"dead keys in the C locale, the input method named not running",
         {"LC_ALL", "LC_CTYPE", "LANG", "QT_IM_MODULE=ibus", "XMODIFIERS=@im=ibus"}, "cz", {{XK_dead_acute}, {XK_e}},
         "", "", "", "é"},
        {"Latin-1 STRING paste", utf8_locale, "us", {}, "", "Gr\xfc\xdf" "e \xc4\xd6\xdc", "STRING",
         "Grüße ÄÖÜ"},
        {"Latin-1 STRING paste in the C locale", c_locale, "us", {}, "", "Gr\xfc\xdf" "e", "STRING", "Grüße"},
        {"Latin-1 COMPOUND_TEXT paste", utf8_locale, "us", {}, "", "\xc4pfel", "COMPOUND_TEXT", "Äpfel"},
        {"Latin-1 bytes pasted as TEXT, an encoding that names none", utf8_locale, "us", {}, "", "\xc4pfel",
         "TEXT", "Äpfel"},
        {"Latin-2 COMPOUND_TEXT paste", utf8_locale, "us", {}, "", "\x1b-B\xe8\xb9\xe9", "COMPOUND_TEXT",
         "čšé"},
    };
    // clang-format on
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        run(std::string("setxkbmap ") + c.layout);
        input.bind(typed_characters + (c.pasted.empty() ? "" : c.in_field), {XK_Multi_key});
        const std::vector<std::string>& env = c.env;
        std::optional<DEMO_PROGRAM> program;
        start(program, env);
        if (HasFatalFailure()) {
            return;
        }
        const X_IMAGE empty = program->grab();
        for (const KEY& key : c.keys) {
            input.key(key.keysym,
                      key.held != 0 ? std::vector<unsigned long>{key.held} : std::vector<unsigned long>{});
        }
        input.type(c.typed);
        if (!c.pasted.empty()) {
            const unsigned long before = clipboard_owner();
            run(std::string("xclip -selection clipboard -i -t ") + c.paste_target, c.pasted);
            ASSERT_TRUE(clipboard_taken_from(before));
            input.key(XK_v, {XK_Control_L});
        }
        EXPECT_TRUE(field_changed(*program, empty)) << "nothing arrived";
        EXPECT_TRUE(program->round_trip());
        EXPECT_EQ(field_text(*program), c.in_field);
        if (!c.pasted.empty()) {
            const X_IMAGE pasted = sent(*program);
            start(program, env);
            if (HasFatalFailure()) {
                return;
            }
            input.type(c.in_field);
            EXPECT_TRUE(program->round_trip());
            EXPECT_TRUE(same_list(pasted, sent(*program))) << "the pasted line is not drawn as the typed one";
        }
    }
    run("setxkbmap us");
}

// A session bus and IBus with its Hangul engine, started as a desktop starts them, for one program.
class IBUS_SESSION {
public:
    explicit IBUS_SESSION(const std::string& directory)
        : address_("unix:path=" + directory + "/bus"), config_(directory + "/config"),
          bus_({"dbus-daemon", "--session", "--nofork", "--address=" + address_}),
          daemon_({"ibus-daemon", "--xim", "--panel=disable", "--replace"}, env()) {
        const std::string choose_engine = "env " + join(env()) + " ibus engine hangul >/dev/null 2>&1";
        ready_ = settle_until({}, [&] { return std::system(choose_engine.c_str()) == 0; }, 10000, 50);
    }

    bool ready() const { return ready_; }

    // What a program of the session is started with: the bus, and IBus as its input method.
    std::vector<std::string> env() const {
        return {"DBUS_SESSION_BUS_ADDRESS=" + address_, "XDG_CONFIG_HOME=" + config_, "QT_IM_MODULE=ibus",
                "XMODIFIERS=@im=ibus", "LANG=C.UTF-8", "LC_ALL", "LC_CTYPE"};
    }

private:
    static std::string join(const std::vector<std::string>& words) {
        std::string joined;
        for (const std::string& word : words) {
            if (word.find('=') != std::string::npos) {
                joined += "'" + word + "' ";
            }
        }
        return joined;
    }

    std::string address_;
    std::string config_;
    CHILD_PROCESS bus_;
    CHILD_PROCESS daemon_;
    bool ready_ = false;
};

// Clicking Senden while the input method still composes a syllable sends the line with that syllable:
// moving the focus to the button commits it first.
TEST_F(TextInputTest, AnInputMethodsUnfinishedSyllableGoesWithTheLine) {
    run("setxkbmap us");
    const std::string directory = std::filesystem::temp_directory_path() / ("ibus." + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    {
        IBUS_SESSION session(directory);
        ASSERT_TRUE(session.ready()) << "IBus did not start";
        std::optional<DEMO_PROGRAM> program;
        start(program, session.env());
        if (HasFatalFailure()) {
            return;
        }
        const X_IMAGE empty = program->grab();
        input.key(XK_space, {XK_Shift_L});
        input.type("dkssud");
        EXPECT_TRUE(field_changed(*program, empty)) << "the input method composed nothing";
        EXPECT_TRUE(field_settled(*program)) << "the input method never finished composing";
        program->click(input, "senden_1_button");
        EXPECT_TRUE(program->round_trip());
        EXPECT_EQ(copied_line(*program, 1), "1: 안녕");
    }
    std::filesystem::remove_all(directory);
}

// A line of a list goes to the clipboard exactly as shown, chosen by a click or by the arrow keys.
TEST_F(TextInputTest, ALineOfAListIsCopiedAsShown) {
    run("setxkbmap us");
    input.bind(typed_characters, {XK_Multi_key});
    std::optional<DEMO_PROGRAM> program;
    start(program, utf8_locale);
    if (HasFatalFailure()) {
        return;
    }
    input.type(typed_characters);
    program->click(input, "senden_1_button");
    ASSERT_TRUE(program->round_trip());
    EXPECT_EQ(copied_line(*program, 0), "1 neu im chat");
    EXPECT_EQ(copied_line(*program, 1), "1: " + typed_characters);
    EXPECT_EQ(copied_line(*program, 1, {XK_Up}), "1 neu im chat");
}

} // namespace

