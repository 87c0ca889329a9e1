// The real program under things going wrong around it: a close request at start or in the middle of
// whatever the person was doing, the X server going away, and the signals a terminal or a session manager
// sends. It must end promptly every time, and say nothing unless something really was lost.

#include "tests/support/child_process.h"
#include "tests/support/demo_program.h"
#include "tests/support/panel_pixels.h"
#include "tests/support/x_input.h"
#include "tests/support/x_screen.h"
#include "window/layout.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The program started on the test's X server, its window found, and a person's hands on it.
class PROGRAMM {
public:
    // Throws instead of asserting, because GoogleTest's ASSERT macros cannot be used in a
    // constructor; the exception fails the test and carries what the program wrote to its error
    // output.
    PROGRAMM() : input(screen), program(screen, PLAUDERTOR_BINARY) {
        if (program.window() == 0) {
            throw std::runtime_error("the window did not appear; the program said: " +
                                     program.process().error_output());
        }
    }

    void click(std::string_view item) { program.click(input, item); }

    // Waits until the panel on screen shows exactly these colleagues, so that the clicks have been taken in.
    bool panel_zeigt(const std::vector<int>& angemeldet) {
        // The wanted state is compared as text: for colleagues 1 and 3 the summary read from the
        // picture must be "box Plaudertor 1 - 3".
        return program.wait_for([&](const X_IMAGE& image) {
            return PANEL_PIXELS(image).summary() == PANEL_PIXELS::showing(angemeldet);
        });
    }

    // Members are built in this order and destroyed in reverse: input and program need screen, and
    // process refers into program, so it has to come last.
    X_SCREEN screen;
    X_INPUT input;
    DEMO_PROGRAM program;
    CHILD_PROCESS& process = program.process();
};

// One situation to close the program in; herstellen brings a freshly started program there. A
// failed ASSERT_TRUE inside it leaves only that function, so the loop still sends the close
// request and checks the exit.
struct ZUSTAND {
    const char* name;
    std::function<void(PROGRAMM&)> herstellen;
};

TEST(FaultTest, CloseRequestInEveryStateEndsWithCodeZeroAndSaysNothing) {
    const ZUSTAND zustaende[] = {
        {"right after start, before the first picture", [](PROGRAMM&) {}},
        {"nobody logged in", [](PROGRAMM& p) { ASSERT_TRUE(p.panel_zeigt({})); }},
        {"all logged in",
         [](PROGRAMM& p) {
             p.click("anmelden_1_button");
             p.click("anmelden_2_button");
             p.click("anmelden_3_button");
             ASSERT_TRUE(p.panel_zeigt({1, 2, 3}));
         }},
        {"focus in a field, mid-typing",
         [](PROGRAMM& p) {
             p.click("anmelden_2_button");
             ASSERT_TRUE(p.panel_zeigt({2}));
             p.click("edit_2");
             p.input.type("halb getipp");
         }},
        {"a list line selected",
         [](PROGRAMM& p) {
             p.click("anmelden_1_button");
             ASSERT_TRUE(p.panel_zeigt({1}));
             // Logging in has already put a line into this list. It stands at the top, so the
             // click goes just below the upper edge and not to the middle.
             const LAYOUT_ZEILE& liste = zeile("kollege_1");
             p.input.click(p.program.window(), liste.x + liste.breite / 2, liste.y + 7);
         }},
        {"right after a send in the middle of a chat",
         [](PROGRAMM& p) {
             p.click("anmelden_1_button");
             p.click("anmelden_3_button");
             ASSERT_TRUE(p.panel_zeigt({1, 3}));
             // Nothing waits for this click to take effect, so the close request may arrive while
             // the line is still being handed round.
             p.click("senden_3_button");
         }},
    };
    for (const ZUSTAND& zustand : zustaende) {
        SCOPED_TRACE(zustand.name);
        PROGRAMM p;
        zustand.herstellen(p);
        p.input.request_close(p.program.window());
        // An empty result means the program is still running, so this one comparison fails on a
        // timeout as well as on another exit code.
        EXPECT_EQ(p.process.wait_for_exit(5000), std::optional<int>(0));
        EXPECT_EQ(p.process.error_output(), "");
    }
}

TEST(FaultTest, TerminalSignalsEndTheProgramPromptlyAndQuietly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        PROGRAMM p;
        p.click("anmelden_1_button");
        // The panel proves that the program is handling events before the signal arrives.
        ASSERT_TRUE(p.panel_zeigt({1}));
        p.process.send_signal(signal);
        // The shell's convention for signals: 143 for SIGTERM (15), 130 for SIGINT (2).
        EXPECT_EQ(p.process.wait_for_exit(5000), std::optional<int>(128 + signal));
        EXPECT_EQ(p.process.error_output(), "");
    }
}

// An X server of the test's own, so that it can be taken away without taking the test's with it.
class EIGENER_X_SERVER {
public:
    // Xvfb picks a free display number itself and writes it, followed by a newline, to the
    // descriptor given with -displayfd. That descriptor is the pipe's write end, which stays open
    // across exec.
    EIGENER_X_SERVER() {
        int fds[2];
        if (pipe(fds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x600x24",
                   static_cast<char*>(nullptr));
            // Reached only if Xvfb could not be started. _exit skips the exit handlers and
            // buffered output that the fork copied from the test.
            _exit(127);
        }
        // With the parent's copy closed, a child that dies early ends the pipe, and the loop below
        // stops at once instead of waiting out its timeout.
        close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        // The ten seconds apply to each byte, not to the whole number. "99" and a newline give
        // ":99" as the display; a timeout or end of file before the first digit leaves number
        // empty.
        while (poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            throw std::runtime_error("the private X server did not start");
        }
        display_ = ":" + number;
    }
    ~EIGENER_X_SERVER() { wegnehmen(); }

    const std::string& display() const { return display_; }

    // SIGKILL gives the server no chance to say goodbye to its clients, and waitpid returns only
    // once it is gone. Resetting pid_ makes the destructor's later call do nothing; the check also
    // keeps -1 from kill, which would signal every process it may reach.
    void wegnehmen() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(FaultTest, LosingTheXServerEndsTheProgramWithOneLineWithinFiveSeconds) {
    const struct {
        const char* name;
        bool im_feld;
    } faelle[] = {{"idle", false}, {"focus in a field", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EIGENER_X_SERVER server;
        // Copied into a string, since the pointer from getenv need not survive the setenv that
        // follows.
        const std::string test_display = std::getenv("DISPLAY");
        setenv("DISPLAY", server.display().c_str(), 1);
        std::optional<CHILD_PROCESS> process;
        process.emplace(std::vector<std::string>{PLAUDERTOR_BINARY});
        {
            // The test's own connection to that server must be gone before the server is.
            X_SCREEN screen;
            X_INPUT input(screen);
            const auto window = screen.find_window(std::string(FENSTER_TITEL), 10000);
            ASSERT_TRUE(window.has_value()) << process->error_output();
            if (fall.im_feld) {
                const LAYOUT_ZEILE& edit = zeile("edit_1");
                input.click(*window, edit.x + edit.breite / 2, edit.y + edit.hoehe / 2);
                input.type("abc");
            }
        }
        // Later tests must find the test's own X server again.
        setenv("DISPLAY", test_display.c_str(), 1);
        // Rules out a program that had already ended for another reason, whose exit code would
        // otherwise be taken for its answer to the loss.
        ASSERT_TRUE(process->running());

        server.wegnehmen();
        const std::optional<int> code = process->wait_for_exit(5000);
        ASSERT_TRUE(code.has_value()) << "still running 5 s after the X server went away";
        EXPECT_NE(*code, 0);
        EXPECT_LT(*code, 128) << "ended by a signal rather than by itself";
        const std::string said = process->error_output();
        // One newline, which the next check requires to be the last character, means exactly one
        // complete line with nothing after it.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(said.ends_with('\n')) << said;
    }
}

} // namespace
