#pragma once

#include <stdexcept>
#include <string>

#include "SceneFixture.h"
#include "engine/core/Director.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "frame/GameState.h"
#include "makeup/MakeUp.h"

namespace pelindra::testing {

// The make-up studio, opened straight from the driver, with look-ups of its nodes by name and
// the gestures a child makes on it.
class MakeUpFixture : public SceneFixture<MakeUp> {
  protected:
    MakeUp& open() { return openScene("MakeUp"); }

    static MakeUp& mu() { return layer(); }

    static engine::Color3B tint(const std::string& name) { return node(name).getColor(); }

    // A poke on the face: the last touch the scene saw lies high on the screen, so a swatch
    // with a height guard answers.
    void pokeFace() { game().tap({384, 600}); }

    // Taps a category of the row, paging the row forward until it is on screen.
    void openCategory(const std::string& category) {
        for (int i = 0; i < 8 && centre(category).x > 680; ++i) {
            game().tap(centre("next_button"));
            game().frames(40);
        }
        game().tap(centre(category));
    }

    // Pages the open panel forward until the button is on screen.
    void bringIntoView(const std::string& button) {
        for (int i = 0; i < 8 && centre(button).x > 680; ++i) {
            game().tap(centre("next_button"));
            game().frames(40);
        }
    }

    // A finger put down well below `p` and moved onto it in one move (a move from past the
    // touch slop), then lifted there: what the tool does, it does at `p` alone.
    void strokeOnto(engine::Vec2 p) {
        game().down({p.x, p.y - 300});
        game().frames(1);
        game().move(p);
        game().frames(1);
        game().up(p);
        game().frames(1);
    }

    // Pokes the face, then taps the swatch, as a child picks a colour.
    void pick(const std::string& button) {
        bringIntoView(button);
        pokeFace();
        game().tap(centre(button));
    }
};

}  // namespace pelindra::testing
