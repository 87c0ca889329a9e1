#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

// Makes a failing sequence of events as short as it can (delta debugging): drops ever smaller chunks
// as long as what is left still fails, until no single event can go. Stops early, with the shortest
// sequence found so far, once the time budget is spent.
template <class EVENT, class FAILS>
std::vector<EVENT> shrink(std::vector<EVENT> events, FAILS fails,
                          std::chrono::seconds budget = std::chrono::seconds(120)) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    std::size_t chunk = std::max<std::size_t>(events.size() / 2, 1);
    while (!events.empty() && std::chrono::steady_clock::now() < deadline) {
        bool dropped = false;
        for (std::size_t start = 0; start < events.size() && std::chrono::steady_clock::now() < deadline;) {
            std::vector<EVENT> rest(events.begin(), events.begin() + std::ptrdiff_t(start));
            const std::size_t end = std::min(start + chunk, events.size());
            rest.insert(rest.end(), events.begin() + std::ptrdiff_t(end), events.end());
            if (fails(rest)) {
                events = std::move(rest);
                dropped = true;
            } else {
                start += chunk;
            }
        }
        if (chunk == 1 && !dropped) {
            break;
        }
        if (!dropped) {
            chunk = std::max<std::size_t>(chunk / 2, 1);
        }
    }
    return events;
}
