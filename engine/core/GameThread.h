// GameThread: the one thread that runs the game, and the refusal of calls from any other.
#pragma once

#include <cstdint>
#include <mutex>

namespace engine {

// The one thread that runs the game (the GL thread). A host whose input arrives on threads of
// its own names it; from then on every way into the game (a frame, a touch, a key, a scene
// change) checks the caller. A call from another thread is refused, counted, and logged by the
// game thread's next frame: it would race with the frame. With no thread named, the engine's
// own checks let every caller through (a single-threaded host, the tests); the host's calls
// take a Turn, which makes the caller the owner for the call's length.
class GameThread {
  public:
    // A host's call into the game. While no thread is named (before the first surface, after
    // shutdown) the caller becomes the owner until the call returns; while another thread owns
    // the game, or is inside a call of its own, the call is refused: counted under `what` (a
    // string literal), or quietly with tryNow(). A call of the owner waits for a takeover in
    // progress, then is refused. Calls nest on one thread.
    class Turn {
      public:
        explicit Turn(const char* what);
        // The same, never waiting and never counted: a call that has an answer of its own when
        // the game is busy elsewhere (a configuration queued, a name published).
        static Turn tryNow();
        Turn(Turn&& other) noexcept;
        Turn& operator=(Turn&&) = delete;
        ~Turn();
        explicit operator bool() const { return held_; }

      private:
        Turn(const char* what, bool counted);
        std::unique_lock<std::recursive_mutex> lock_;
        bool held_ = false;
        bool borrowed_ = false;  // the caller owns the game for this call only
    };

    // A new thread takes the game over (a surface created on it): it waits for the call in
    // progress on another thread to end, then is the owner for good, until release().
    class Takeover {
      public:
        Takeover();
        Takeover(const Takeover&) = delete;
        Takeover& operator=(const Takeover&) = delete;

      private:
        std::unique_lock<std::recursive_mutex> lock_;
    };

    // The run ends: no thread is the game thread any more, and the count of refused calls
    // starts afresh for the next run.
    static void release();
    // True when the caller may run game code; otherwise counts the call under `what` (a
    // string literal) and returns false.
    static bool check(const char* what);
    // On the game thread, once a frame: one log line for the calls refused since the last.
    static void reportStrayCalls();
    // True only on the thread that owns the game (false while no thread does).
    static bool isCurrent();
    // True while a thread owns the game, for good or for one call.
    static bool isClaimed();
    // Calls refused in this run: since the last release().
    static std::uint64_t strayCalls();
    // Threads waiting in a Takeover for another thread's call to end.
    static int waitingToTakeOver();
};

}  // namespace engine
