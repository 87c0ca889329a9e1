#include "wel/common/wel_report.h"

#include <atomic>
#include <cstdio>

namespace wel_report {

namespace {

// Read by threads that watch the display while the main thread is held up in the toolkit.
std::atomic<const std::string*> named_program{nullptr};

int int_size(std::string_view text) {
    return int(text.size());
}

} // namespace

void say(std::string_view line) noexcept {
    // One call, which holds the stream's lock: a line another thread says at the same moment never comes
    // between its parts.
    std::fprintf(stderr, "%s: %.*s\n", program_name(), int_size(line), line.data());
}

void failure(std::string_view what, std::string_view why) noexcept {
    std::fprintf(stderr, "%s: %.*s: %.*s\n", program_name(), int_size(what), what.data(), int_size(why),
                 why.data());
}

void name_program(const std::string& name) noexcept {
    named_program.store(&name);
}

void unname_program(const std::string& name) noexcept {
    const std::string* owned = &name;
    named_program.compare_exchange_strong(owned, nullptr);
}

const char* program_name() noexcept {
    const std::string* name = named_program.load();
    return name != nullptr ? name->c_str() : process_name();
}

} // namespace wel_report
