#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Lets the window handle its events (`settle`) until the condition holds, asking again every poll_ms;
// false if it did not within timeout_ms. Tests wait on what they expect to see, never for a fixed time.
inline bool settle_until(const std::function<void()>& settle, const std::function<bool()>& condition,
                         int timeout_ms, int poll_ms = 2) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (settle) {
            settle();
        }
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(poll_ms));
    }
}
