// WebMusic: a host's music player in the page, through Web Audio.
#pragma once

#include <string>

namespace engine {

// The music through the page's Web Audio: what the web host hands the library as its player
// (pelindra::audio in pelindra.hpp), which keeps the game's own state and clock of the music.
// The page keeps its own clock of the track from when it was played (standing still while the
// page is hidden), so the sound starts at the track's position once it is decoded and the player
// has touched the page, whenever that is; it stops when the track stops. Volumes go to one gain.
class WebMusic final {
  public:
    // The named track from its start, looping or once, in place of any that plays. A name
    // not found may still be on its way in a package: the page decides by the name.
    void play(const std::string& file, bool loop);
    void stop();
    void setVolume(float volume);
};

}  // namespace engine
