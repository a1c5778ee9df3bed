#pragma once

#include <string>

#include "SceneFixture.h"
#include "engine/core/Director.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "frame/GameState.h"
#include "makeover/MakeOver.h"

namespace pelindra::testing {

// The makeover, opened straight from the driver, with look-ups of its nodes by name and the
// gestures a child makes on it.
class MakeOverFixture : public SceneFixture<MakeOver> {
  protected:
    MakeOver& open() {
        boot();
        return openScene("MakeOver");
    }

    static MakeOver& mo() { return layer(); }

    static int opacity(const std::string& name) { return node(name).getOpacity(); }

    // Leaves the last touch the scene saw on the face, above the shelf, as a child's poke does.
    void pokeFace() { game().tap({384, 600}); }

    // Pages the tool shelf forward until the button is on screen, and lets the slide settle.
    void bringIntoView(const std::string& button) {
        for (int i = 0; i < MakeOver::kLastPage && centre(button).x > 700; ++i) {
            game().tap(centre("next_item"));
            game().frames(40);
        }
    }

    // Pages to the button, pokes the face so the guard lets the tap through, taps the button.
    void pick(const std::string& button) {
        bringIntoView(button);
        pokeFace();
        game().tap(centre(button));
    }

    // A drag whose every move is a step of the tool; `steps` moves from a to b.
    void stroke(engine::Vec2 a, engine::Vec2 b, int steps = 10) { game().drag(a, b, steps); }
};

}  // namespace pelindra::testing
