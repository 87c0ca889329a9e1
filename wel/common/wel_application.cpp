/*
 * Names the program in reports while the application lives; wel_report keeps the address of name_,
 * so the destructor withdraws it.
 */
#include "wel/wel_application.h"

#include "wel/common/wel_report.h"

WEL_APPLICATION::WEL_APPLICATION(std::string_view name) : name_(name) {
    wel_report::name_program(name_);
}

WEL_APPLICATION::~WEL_APPLICATION() {
    wel_report::unname_program(name_);
}

void WEL_APPLICATION::say(std::string_view line) noexcept {
    wel_report::say(line);
}
