// GameThread: owning the game's thread, taking turns, checking callers, and counting and
// reporting stray calls.
#include "engine/core/GameThread.h"

#include <atomic>
#include <thread>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

struct Owner {
    std::atomic<std::thread::id> thread{};
    // Held by the owner for the length of each host call: a takeover waits for it.
    std::recursive_mutex turn;
    std::atomic<int> waiting{0};
    std::atomic<std::uint64_t> stray{0};
    std::atomic<const char*> lastStray{nullptr};
    std::atomic<std::uint64_t> reported{0};
};

Owner& owner() {
    static Owner held;
    return held;
}

void countStray(const char* what) {
    Owner& o = owner();
    o.lastStray = what;
    ++o.stray;
}

}  // namespace

GameThread::Turn::Turn(const char* what) : Turn(what, true) {}

GameThread::Turn GameThread::Turn::tryNow() {
    return Turn(nullptr, false);
}

GameThread::Turn::Turn(const char* what, bool counted) {
    Owner& o = owner();
    const std::thread::id me = std::this_thread::get_id();
    std::thread::id claimed{};
    // Nobody owns the game: this call does, until it returns.
    borrowed_ = o.thread.compare_exchange_strong(claimed, me);
    if (borrowed_ || claimed == me) {
        lock_ = std::unique_lock<std::recursive_mutex>(o.turn, std::try_to_lock);
        // The owner waits for a takeover in progress; a counted call that is not the owner's
        // has nothing to wait for, since it would be refused once the new owner took over.
        if (!lock_ && counted && !borrowed_) lock_.lock();
        // Taken over meanwhile: the new owner's game is not this call's.
        held_ = lock_ && o.thread.load() == me;
    }
    if (held_) return;
    if (borrowed_) {
        std::thread::id mine = me;
        o.thread.compare_exchange_strong(mine, std::thread::id{});
        borrowed_ = false;
    }
    if (lock_) lock_.unlock();
    if (counted) countStray(what);
}

GameThread::Turn::Turn(Turn&& other) noexcept
    : lock_(std::move(other.lock_)), held_(other.held_), borrowed_(other.borrowed_) {
    other.held_ = false;
    other.borrowed_ = false;
}

GameThread::Turn::~Turn() {
    if (!borrowed_) return;
    // The owner for this call alone gives the game back, unless a takeover or a shutdown in
    // it already settled who owns it.
    std::thread::id mine = std::this_thread::get_id();
    owner().thread.compare_exchange_strong(mine, std::thread::id{});
}

GameThread::Takeover::Takeover() {
    Owner& o = owner();
    ++o.waiting;
    lock_ = std::unique_lock<std::recursive_mutex>(o.turn);
    --o.waiting;
    o.thread = std::this_thread::get_id();
}

void GameThread::release() {
    Owner& o = owner();
    o.thread = std::thread::id{};
    o.stray = 0;
    o.lastStray = nullptr;
    o.reported = 0;
}

bool GameThread::check(const char* what) {
    const std::thread::id claimed = owner().thread;
    if (claimed == std::thread::id{} || claimed == std::this_thread::get_id()) return true;
    countStray(what);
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

int GameThread::waitingToTakeOver() {
    return owner().waiting;
}

}  // namespace engine
