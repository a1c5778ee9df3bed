// GameThread: claiming the thread, checking callers, and counting and reporting stray calls.
#include "engine/core/GameThread.h"

#include <atomic>
#include <thread>

#include "engine/base/Log.h"

namespace engine {

namespace {

struct Owner {
    std::atomic<std::thread::id> thread{};
    std::atomic<std::uint64_t> stray{0};
    std::atomic<const char*> lastStray{nullptr};
    std::uint64_t reported = 0;  // only the game thread reads and writes it
};

Owner& owner() {
    static Owner held;
    return held;
}

}  // namespace

void GameThread::claim() {
    Owner& o = owner();
    // The first thread named after a release starts a new run of the game, which counts only
    // its own refusals.
    if (o.thread.load() == std::thread::id{}) {
        o.stray = 0;
        o.lastStray = nullptr;
        o.reported = 0;
    }
    o.thread = std::this_thread::get_id();
}

void GameThread::release() {
    owner().thread = std::thread::id{};
}

bool GameThread::check(const char* what) {
    Owner& o = owner();
    const std::thread::id claimed = o.thread;
    if (claimed == std::thread::id{} || claimed == std::this_thread::get_id()) return true;
    o.lastStray = what;
    ++o.stray;
    return false;
}

bool GameThread::isCurrent() {
    const std::thread::id claimed = owner().thread;
    return claimed != std::thread::id{} && claimed == std::this_thread::get_id();
}

bool GameThread::isClaimed() {
    return owner().thread.load() != std::thread::id{};
}

void GameThread::reportStrayCalls() {
    Owner& o = owner();
    const std::uint64_t stray = o.stray;
    if (stray == o.reported) return;
    log("GameThread: %s was called from another thread and refused (%llu refused so far)",
        o.lastStray.load(), static_cast<unsigned long long>(stray));
    o.reported = stray;
}

std::uint64_t GameThread::strayCalls() {
    return owner().stray;
}

}  // namespace engine
