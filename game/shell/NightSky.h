// NightSky: the animated star, moon and clouds behind the main menu and the section selection.
#pragma once

#include "engine/nodes/Sprite.h"

class SceneFrame;

// The animated night sky of the main menu and the section selection: a pulsing star, a
// blinking moon and three clouds drifting out to the left and then far off to the right.
struct NightSky {
    engine::Sprite* moon = nullptr;
    engine::Sprite* clouds[3] = {};

    static NightSky build(SceneFrame& scene);
};
