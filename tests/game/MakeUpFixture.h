#pragma once

#include <stdexcept>
#include <string>

#include "GameFixture.h"
#include "GameState.h"
#include "MakeUp.h"
#include "engine/core/Director.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

namespace pelindra::testing {

// The make-up studio, opened straight from the driver, with look-ups of its nodes by name and
// the gestures a child makes on it.
class MakeUpFixture : public GameFixture {
  protected:
    MakeUp& open() {
        if (!game_) boot();
        EXPECT_TRUE(game().openScene("MakeUp"));
        game().frames(2);
        return mu();
    }

    static MakeUp& mu() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        auto* layer = scene ? dynamic_cast<MakeUp*>(scene->getChildren().front()) : nullptr;
        if (!layer) throw std::runtime_error("the make-up studio is not running");
        return *layer;
    }

    static engine::Node* findIn(engine::Node* root, const std::string& name) {
        if (root->getName() == name) return root;
        for (engine::Node* child : root->getChildren())
            if (engine::Node* found = findIn(child, name)) return found;
        return nullptr;
    }
    static engine::Node& node(const std::string& name) {
        engine::Node* n = findIn(&mu(), name);
        if (!n) throw std::runtime_error("no node named " + name);
        return *n;
    }
    static engine::Sprite& sprite(const std::string& name) {
        return dynamic_cast<engine::Sprite&>(node(name));
    }
    static engine::MenuItemImage& item(const std::string& name) {
        return dynamic_cast<engine::MenuItemImage&>(node(name));
    }
    static engine::Menu& menu(const std::string& name) {
        return dynamic_cast<engine::Menu&>(node(name));
    }
    static engine::Color3B tint(const std::string& name) { return node(name).getColor(); }

    // The centre of a node's box, in design points of the window.
    static engine::Vec2 centre(const std::string& name) {
        engine::Node& n = node(name);
        const engine::Rect box = n.getBoundingBox();
        return n.getParent()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }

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

    // Pokes the face, then taps the swatch, as a child picks a colour.
    void pick(const std::string& button) {
        bringIntoView(button);
        pokeFace();
        game().tap(centre(button));
    }
};

}  // namespace pelindra::testing
