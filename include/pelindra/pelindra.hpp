// A thin C++ convenience over pelindra.h: the configuration most hosts fill, and the start-up
// they all make. Inline only, so that it links against any standard library.
#pragma once

#include <string>

#include "pelindra/pelindra.h"

namespace pelindra {

// The paths and the window; the rest as pelindra_config_init leaves it (density unknown, real
// time, drawing). The strings are read by pelindra_configure, so they must outlive that call.
inline pelindra_config config(const std::string& assets, const std::string& data, int width,
                              int height) {
    pelindra_config c;
    pelindra_config_init(&c);
    c.asset_path = assets.c_str();
    c.data_path = data.c_str();
    c.width = width;
    c.height = height;
    return c;
}

// A music player object of the host's own, with play(file, loop), stop() and setVolume(volume),
// as the configuration's `audio` callbacks. The library copies them; the object must live until
// pelindra_shutdown (or a configuration handing in another player).
template <class Player>
pelindra_audio audio(Player& player) {
    pelindra_audio a;
    a.play = [](const char* file, int loop, void* p) {
        static_cast<Player*>(p)->play(file, loop != 0);
    };
    a.stop = [](void* p) { static_cast<Player*>(p)->stop(); };
    a.set_volume = [](float volume, void* p) { static_cast<Player*>(p)->setVolume(volume); };
    a.context = &player;
    return a;
}

// Library load (no Java VM), the configuration, and the first surface, which starts the game
// on the calling thread; pelindra_configure's answer.
inline int start(const pelindra_config& c) {
    pelindra_load();
    const int answer = pelindra_configure(&c);
    pelindra_surface_created(c.width, c.height);
    return answer;
}

}  // namespace pelindra
