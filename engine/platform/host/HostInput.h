// HostInput: where a window's events go, handed by the host to the translator of its platform.
#pragma once

#include <functional>
#include <utility>

namespace engine {

// Where a window's events go. The host hands in the library's entry points for touches and the
// back key (the engine does not know the library's header), so they go there straight from the
// translator: `touch` takes a TouchPhase as its number, the game's finger id and a point in the
// picture's pixels (origin top-left, y down). The rest ask the host itself: going to the
// background and back, a new window size (the host may measure it again itself), switching
// fullscreen, the end. An event the host leaves out is nothing.
struct HostInput {
    std::function<void(int phase, int id, float x, float y)> touch;
    std::function<void()> backKey;
    std::function<void()> background;
    std::function<void()> foreground;
    std::function<void(int width, int height)> resized;
    std::function<void()> toggleFullscreen;
    std::function<void()> quit;
};

// Tells the host of an event when it asked for it.
template <class Event, class... Args>
void tell(const Event& event, Args&&... args) {
    if (event) event(std::forward<Args>(args)...);
}

}  // namespace engine
