// InputQueue: touches and back keys from the host's UI thread, held for the GL thread's next frame.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace pelindra {

// Input from the host's UI thread, held until the GL thread's next frame takes it, in the
// order it came. While the game is not drawing (in the background) it keeps at most kLimit
// events and drops later ones, counting them.
class InputQueue {
  public:
    static constexpr std::size_t kLimit = 4096;

    // phase is one of the PELINDRA_TOUCH_ phases.
    void postTouch(int phase, int id, float x, float y);
    void postBackKey();
    // On the GL thread: everything posted so far goes to the game's view and keypad.
    void deliver();
    // Everything posted and not yet delivered is forgotten (the game ends).
    void clear();

  private:
    struct Event {
        enum class Kind { Touch, BackKey } kind;
        int phase;
        int id;
        float x, y;
    };
    void post(const Event& event);

    std::mutex mutex_;
    std::vector<Event> events_;
    std::size_t dropped_ = 0;
};

// The library's queue: pelindra_post_touch and pelindra_post_back_key fill it, each frame takes
// what it holds.
InputQueue& input();

}  // namespace pelindra
