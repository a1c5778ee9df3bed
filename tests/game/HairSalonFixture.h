#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "frame/GameState.h"
#include "hairsalon/hair_sallon.h"

namespace pelindra::testing {

// The hair salon, opened straight from the driver (no button leads to it), with look-ups of its
// nodes by name and the gestures a child makes on it.
class HairSalonFixture : public SceneFixture<hair_sallon> {
  protected:
    // Long enough for the tool shelf to spring back from where it is put.
    hair_sallon& open() { return openScene("hair_sallon", 60); }

    static hair_sallon& salon() { return layer(); }

    static std::string image(const std::string& name) { return node(name).imageName(); }
    static bool shown(const std::string& name) { return node(name).isVisible(); }
    static engine::Vec2 pos(const std::string& name) { return node(name).getPosition(); }
    static bool offStage(const std::string& name) {
        const engine::Vec2 p = pos(name);
        return p.x > 1000 || p.y > 1100 || p.y < -1000;
    }
    static bool tinted(const std::string& name, engine::Color3B c) {
        return node(name).getColor() == c;
    }

    // Drags the tool shelf until the button stands on screen. The drag starts in a gap between
    // two buttons (so no button fires on the release) and holds still before lifting, so the
    // shelf does not glide on.
    void bringIntoView(const std::string& button) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const float x = centre(button).x;
            if (x > 60 && x < 708) return;
            const float gap = gapNear(384);
            const float dx = std::max(-600.0f, std::min(600.0f, 384 - x));
            holdDrag({gap, 20}, {gap + dx, 20});
            game().frames(60);
        }
        ADD_FAILURE() << button << " could not be brought into view";
    }

    // A drag that holds still for a few frames before lifting.
    void holdDrag(engine::Vec2 from, engine::Vec2 to, int steps = 20) {
        game().down(from);
        game().frames(1);
        for (int i = 1; i <= steps; ++i) {
            game().move(
                {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
            game().frames(1);
        }
        game().frames(4);
        game().up(to);
        game().frames(1);
    }

    // The middle of the gap between two shelf buttons nearest to x.
    float gapNear(float x) const {
        const auto& buttons = dynamic_cast<engine::Menu&>(node("tool_panel")).getChildren();
        float best = x;
        float bestDistance = 1e9f;
        for (std::size_t i = 0; i + 1 < buttons.size(); ++i) {
            const engine::Rect a = boxOf(buttons[i]);
            const engine::Rect b = boxOf(buttons[i + 1]);
            const float middle = (a.origin.x + a.size.width + b.origin.x) / 2;
            if (std::abs(middle - x) < bestDistance && middle > 20 && middle < 748) {
                best = middle;
                bestDistance = std::abs(middle - x);
            }
        }
        return best;
    }
    static engine::Rect boxOf(const engine::Node* n) {
        const engine::Rect box = n->getBoundingBox();
        return {n->getParent()->convertToWorldSpace(box.origin), box.size};
    }

    // Takes a tool from the shelf as a child does: on the upper part of its button.
    void pick(const std::string& button) {
        bringIntoView(button);
        game().tap({centre(button).x, 120});
    }

    // One touch from the foot of the window that visits each point in turn, a frame after each
    // move, as a tool taken from the shelf is carried over the hair.
    void visit(const std::vector<engine::Vec2>& points) {
        game().down({700, 980});
        game().frames(1);
        for (const engine::Vec2 p : points) {
            game().move(p);
            game().frames(1);
        }
        game().up(points.back());
        game().frames(1);
    }

    // The markers of all eight hair pieces, where a restyling tool takes each.
    inline static const std::vector<engine::Vec2> kAllEight = {{222, 751}, {205, 539}, {200, 325},
                                                               {301, 411}, {535, 786}, {548, 519},
                                                               {543, 312}, {465, 426}};

    static constexpr engine::Color3B kDark{40, 40, 40};
};

}  // namespace pelindra::testing
