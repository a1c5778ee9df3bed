// requireFinishes: runs a piece of work on a thread of its own and ends the test if it hangs.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>

namespace engine::testing {

// Returns once the work has returned. Work that has not within a generous half minute is
// deadlocked: the process ends at once with a failure, since a thread stuck holding the
// library's locks would hang every later case instead.
inline void requireFinishes(std::function<void()> work, const char* what) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([work = std::move(work), done] {
        work();
        done->set_value();
    }).detach();
    if (finished.wait_for(std::chrono::seconds(30)) == std::future_status::ready) return;
    std::fprintf(stderr, "FAILED: %s did not finish within 30 s: a deadlock\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace engine::testing
