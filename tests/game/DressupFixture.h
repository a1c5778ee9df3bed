#pragma once

#include <stdexcept>
#include <string>

#include "SceneFixture.h"
#include "dressup/Dressup.h"
#include "engine/core/Director.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "frame/GameState.h"

namespace pelindra::testing {

// The dress-up room, opened straight from the driver, with look-ups of its nodes by name and
// the taps a child makes on it.
class DressupFixture : public SceneFixture<Dressup> {
  protected:
    // Category numbers, as the open panel is recorded.
    enum {
        kDresses = 1,
        kNecklaces,
        kEarrings,
        kBracelets,
        kShoes,
        kWings,
        kCrowns,
        kHair,
        kColours
    };

    Dressup& open() { return openScene("Dressup"); }

    static Dressup& room() { return layer(); }

    // The category buttons and the panels they open, by category number.
    static const char* button(int category) {
        static const char* const names[] = {
            "dress_button", "neckless_button", "earing_button", "breslet_button",  "shoues_button",
            "wings_button", "crowns_button",   "hair_button",   "haircolor_button"};
        return names[category - 1];
    }
    static const char* panel(int category) {
        static const char* const names[] = {"dress_panel",   "neckless_panel", "earing_panel",
                                            "breslet_panel", "shoes_panel",    "wing_panel",
                                            "crown_panel",   "hair_panel",     "color_panel"};
        return names[category - 1];
    }
    static std::string item(int category, int n) {
        return std::string(panel(category)) + "_" + std::to_string(n);
    }

    void openPanel(int category) { tapOn(button(category)); }
    void closePanel() { tapOn("close_mark"); }
    void choose(int category, int n) { tapOn(item(category, n)); }
};

}  // namespace pelindra::testing
