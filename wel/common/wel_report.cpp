#include "wel/common/wel_report.h"

#include <atomic>
#include <cstdio>

namespace wel_report {

namespace {

// Read by threads that watch the display while the main thread is held up in the toolkit.
std::atomic<const std::string*> program{nullptr};

int length(std::string_view text) {
    return int(text.size());
}

} // namespace

void say(std::string_view line) noexcept {
    // One call, which holds the stream's lock: a line another thread says at the same moment never comes
    // between its parts.
    std::fprintf(stderr, "%s: %.*s\n", program_name(), length(line), line.data());
}

void failure(std::string_view what, std::string_view why) noexcept {
    std::fprintf(stderr, "%s: %.*s: %.*s\n", program_name(), length(what), what.data(), length(why), why.data());
}

void name_program(const std::string& name) noexcept {
    program.store(&name);
}

void unname_program(const std::string& name) noexcept {
    const std::string* owned = &name;
    program.compare_exchange_strong(owned, nullptr);
}

const char* program_name() noexcept {
    const std::string* name = program.load();
    return name != nullptr ? name->c_str() : process_name();
}

} // namespace wel_report
