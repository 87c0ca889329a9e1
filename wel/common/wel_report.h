#pragma once

// The one way the layer and the program tell the person what went wrong: one line on standard error, after
// the program's name. The name is the application's (WEL_APPLICATION names the program); while there is
// none, as in a test that shows windows in its own process, the process's own. Also how the layer stops a
// failure in one of the program's reactions short of the window system's code. Every backend reports
// through this; what is worth saying is theirs.

#include <exception>
#include <string>
#include <string_view>

namespace wel_report {

// One line, written at once, from any thread; it never throws and takes nothing from the heap, which
// may be what ran out.
void say(std::string_view line) noexcept;
// "what: why" as one line.
void failure(std::string_view what, std::string_view why) noexcept;

// Runs one of the program's reactions (a command, a paint). A failure in it ends here, said in one line
// that starts with `what`, so that it never unwinds through the event loop. True when it ran through.
template <class REACTION>
bool contained(std::string_view what, REACTION&& reaction) noexcept {
    try {
        reaction();
        return true;
    } catch (const std::exception& thrown) {
        failure(what, thrown.what());
    } catch (...) {
        failure(what, "an unknown failure");
    }
    return false;
}

// The name what is said starts with, kept by its owner (the application) until it takes it back; the
// latest owner's counts.
void name_program(const std::string& name) noexcept;
void unname_program(const std::string& name) noexcept;
const char* program_name() noexcept;

// The process's own name as its system knows it. Each backend asks its own system.
const char* process_name() noexcept;

} // namespace wel_report
