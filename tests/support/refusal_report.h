#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// Checks what the program said about a request the X server refused: nothing when `error` is empty (the
// refusal concerned a window that is gone), otherwise one line, after the program's name, that names the
// error.
inline void expect_refusal_report(const std::string& said, const std::string& program, const char* error) {
    if (*error == 0) {
        EXPECT_EQ(said, "");
    } else {
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.rfind(program + ": X error: ", 0), 0u) << said;
        EXPECT_NE(said.find(error), std::string::npos) << said;
    }
}
