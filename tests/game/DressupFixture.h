#pragma once

#include <stdexcept>
#include <string>

#include "Dressup.h"
#include "GameFixture.h"
#include "GameState.h"
#include "engine/core/Director.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

namespace pelindra::testing {

// The dress-up room, opened straight from the driver, with look-ups of its nodes by name and
// the taps a child makes on it.
class DressupFixture : public GameFixture {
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

    Dressup& open() {
        if (!game_) boot();
        EXPECT_TRUE(game().openScene("Dressup"));
        game().frames(2);
        return room();
    }

    static Dressup& room() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        auto* layer = scene ? dynamic_cast<Dressup*>(scene->getChildren().front()) : nullptr;
        if (!layer) throw std::runtime_error("the dress-up room is not running");
        return *layer;
    }

    static engine::Node* findIn(engine::Node* root, const std::string& name) {
        if (root->getName() == name) return root;
        for (engine::Node* child : root->getChildren())
            if (engine::Node* found = findIn(child, name)) return found;
        return nullptr;
    }
    static engine::Node& node(const std::string& name) {
        engine::Node* n = findIn(&room(), name);
        if (!n) throw std::runtime_error("no node named " + name);
        return *n;
    }
    static engine::Sprite& sprite(const std::string& name) {
        return dynamic_cast<engine::Sprite&>(node(name));
    }

    // The centre of a node's box, in design points of the window.
    static engine::Vec2 centre(const std::string& name) {
        engine::Node& n = node(name);
        const engine::Rect box = n.getBoundingBox();
        return n.getParent()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }
    void tapOn(const std::string& name) { game().tap(centre(name)); }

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
