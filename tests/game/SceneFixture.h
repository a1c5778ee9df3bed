#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "frame/GameState.h"

namespace pelindra::testing {

// The node named `name` in the tree under root, or null.
inline engine::Node* findNamed(engine::Node* root, const std::string& name) {
    if (root->getName() == name) return root;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

// One scene of the game opened straight from the driver, with look-ups of its nodes by the
// names the scene gives them. A look-up that finds nothing throws, so the test fails there.
template <class SceneLayer>
class SceneFixture : public GameFixture {
  protected:
    SceneLayer& openScene(const char* name, int settleFrames = 2) {
        if (!game_) boot();
        EXPECT_TRUE(game().openScene(name));
        game().frames(settleFrames);
        return layer();
    }

    static SceneLayer& layer() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        auto* found = scene && !scene->getChildren().empty()
                          ? dynamic_cast<SceneLayer*>(scene->getChildren().front())
                          : nullptr;
        if (!found) throw std::runtime_error("the scene under test is not running");
        return *found;
    }

    static engine::Node& node(const std::string& name) {
        engine::Node* n = findNamed(&layer(), name);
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

    // A node's box in design points of the window, and its centre.
    static engine::Rect worldBox(const std::string& name) {
        engine::Node& n = node(name);
        const engine::Rect box = n.getBoundingBox();
        return {n.getParent()->convertToWorldSpace(box.origin), box.size};
    }
    static engine::Vec2 centre(const std::string& name) {
        engine::Node& n = node(name);
        const engine::Rect box = n.getBoundingBox();
        return n.getParent()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }
    void tapOn(const std::string& name) { game().tap(centre(name)); }

    // Taps the settings button at (69, 819) and lets the slide end; then every single-item menu
    // of the scene at x 69, in draw order, with its picture and height (-1 for a hidden one).
    // Each is expected at the scene's corner z.
    std::vector<std::pair<std::string, float>> unfoldCornerMenu(int cornerZ) {
        game().tap({69, 819});
        game().frames(30);
        std::vector<std::pair<std::string, float>> seen;
        for (engine::Node* child : layer().getChildren()) {
            auto* menu = dynamic_cast<engine::Menu*>(child);
            if (!menu || menu->getChildrenCount() != 1 || menu->getPositionX() != 69) continue;
            EXPECT_EQ(menu->getLocalZOrder(), cornerZ) << menu->getChildren()[0]->imageName();
            seen.emplace_back(menu->getChildren()[0]->imageName(),
                              menu->isVisible() ? menu->getPositionY() : -1);
        }
        return seen;
    }

    // The corner menu of an activity that leaves the salon's button out: unfolded, every button
    // at its height as `expected` lists them, and a tap on the salon's empty slot at `emptyY`
    // leads nowhere and chooses no salon.
    void expectCornerMenuWithTheSalonSlotEmpty(
        int cornerZ, const std::vector<std::pair<std::string, float>>& expected, float emptyY) {
        EXPECT_EQ(unfoldCornerMenu(cornerZ), expected);
        const std::string scene = dump()["scene"];
        game().tap({69, emptyY});
        game().frames(5);
        EXPECT_EQ(dump()["scene"], scene);
        EXPECT_EQ(state::one_h, 0);
    }

    // Where a scene's layout puts one node: its picture, its place (within `near` points; 0:
    // exactly), its z and whether it shows. Each layout test checks its other columns beside.
    struct Placed {
        const char* name;
        const char* image;
        engine::Vec2 pos;
        int z;
        bool visible;
    };
    static void expectPlaced(const Placed& p, float near = 0) {
        SCOPED_TRACE(p.name);
        const engine::Node& n = node(p.name);
        EXPECT_EQ(n.imageName(), p.image);
        if (near == 0) {
            EXPECT_EQ(n.getPosition(), p.pos);
        } else {
            EXPECT_NEAR(n.getPosition().x, p.pos.x, near);
            EXPECT_NEAR(n.getPosition().y, p.pos.y, near);
        }
        EXPECT_EQ(n.getLocalZOrder(), p.z);
        EXPECT_EQ(n.isVisible(), p.visible);
    }
};

}  // namespace pelindra::testing
