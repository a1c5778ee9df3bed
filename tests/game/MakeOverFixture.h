#pragma once

#include <string>

#include "GameFixture.h"
#include "GameState.h"
#include "MakeOver.h"
#include "engine/core/Director.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

namespace pelindra::testing {

// The makeover, opened straight from the driver, with look-ups of its nodes by name and the
// gestures a child makes on it.
class MakeOverFixture : public GameFixture {
  protected:
    MakeOver& open() {
        boot();
        EXPECT_TRUE(game().openScene("MakeOver"));
        game().frames(2);
        return mo();
    }

    static MakeOver& mo() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        auto* layer = scene ? dynamic_cast<MakeOver*>(scene->getChildren().front()) : nullptr;
        if (!layer) throw std::runtime_error("the makeover is not running");
        return *layer;
    }

    static engine::Node* findIn(engine::Node* root, const std::string& name) {
        if (root->getName() == name) return root;
        for (engine::Node* child : root->getChildren())
            if (engine::Node* found = findIn(child, name)) return found;
        return nullptr;
    }
    static engine::Node& node(const std::string& name) {
        engine::Node* n = findIn(&mo(), name);
        if (!n) throw std::runtime_error("no node named " + name);
        return *n;
    }
    static engine::Sprite& sprite(const std::string& name) {
        return dynamic_cast<engine::Sprite&>(node(name));
    }
    static engine::MenuItemImage& item(const std::string& name) {
        return dynamic_cast<engine::MenuItemImage&>(node(name));
    }
    static int opacity(const std::string& name) { return node(name).getOpacity(); }

    // The centre of a node's box, in design points of the window.
    static engine::Vec2 centre(const std::string& name) {
        engine::Node& n = node(name);
        const engine::Rect box = n.getBoundingBox();
        return n.getParent()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }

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
