// GameThread: the one thread that runs the game, and the refusal of calls from any other.
#pragma once

#include <cstdint>

namespace engine {

// The one thread that runs the game (the GL thread). A host whose input arrives on threads of
// its own names it; from then on every way into the game (a frame, a touch, a key, a scene
// change) checks the caller. A call from another thread is refused, counted, and logged by the
// game thread's next frame: it would race with the frame. With no thread named, nothing is
// checked (a single-threaded host, the tests).
class GameThread {
  public:
    // The calling thread becomes the game thread. Named while no thread is (the first surface of
    // a run), it starts the count of refused calls afresh.
    static void claim();
    // No thread is the game thread any more.
    static void release();
    // True when the caller may run game code; otherwise counts the call under `what` (a
    // string literal) and returns false.
    static bool check(const char* what);
    // On the game thread, once a frame: one log line for the calls refused since the last.
    static void reportStrayCalls();
    // True only on the named game thread (false while no thread is named).
    static bool isCurrent();
    // True while a thread is named.
    static bool isClaimed();
    // Calls refused in this run: since a thread was named after none was.
    static std::uint64_t strayCalls();
};

}  // namespace engine
