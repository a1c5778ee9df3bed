// Leaving a scene by any route lets go of every picture only it showed, and of their memory.

#include <set>
#include <string>

#include "SceneFixture.h"
#include "engine/actions/Animation.h"
#include "engine/assets/TextureCache.h"
#include "engine/nodes/ParticleSystem.h"
#include "frame/GameState.h"
#include "frame/SceneFrame.h"

namespace pelindra::testing {
namespace {

// Every texture a node of the tree shows.
void collectShown(engine::Node* node, std::set<const engine::Texture2D*>& out) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture())
        out.insert(sprite->getTexture());
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(node);
        particles && particles->getTexture())
        out.insert(particles->getTexture());
    for (engine::Node* child : node->getChildren()) collectShown(child, out);
}

// The game keeps the wings' flapping across scenes (the chosen wings fly on wherever they show).
void collectKeptByTheGame(std::set<const engine::Texture2D*>& out) {
    if (!anim_fly) return;
    for (const auto& frame : anim_fly->getFrames())
        if (frame.spriteFrame && frame.spriteFrame->texture())
            out.insert(frame.spriteFrame->texture());
}

struct Route {
    const char* scene;
    const char* way;
    void (*leave)(SceneFrame&);
    const char* next;
};

const Route kRoutes[] = {
    {"Dressup", "home", [](SceneFrame& f) { f.home(nullptr); }, "HelloWorld"},
    {"Dressup", "more", [](SceneFrame& f) { f.more(nullptr); }, "Level_selection"},
    {"Dressup", "back", [](SceneFrame& f) { f.keyBackClicked(); }, "Level_selection"},
    {"MakeOver", "home", [](SceneFrame& f) { f.home(nullptr); }, "HelloWorld"},
    {"MakeUp", "back", [](SceneFrame& f) { f.keyBackClicked(); }, "Level_selection"},
};

class SceneTextures : public SceneFixture<SceneFrame>,
                      public ::testing::WithParamInterface<Route> {};

TEST_P(SceneTextures, LeavingDropsEveryPictureOnlyTheLeftSceneShowed) {
    const Route& route = GetParam();
    SceneFrame& left = openScene(route.scene, 10);
    engine::TextureCache* cache = engine::TextureCache::sharedTextureCache();
    const std::vector<std::string> leftKeys = cache->cachedTextureKeys();
    ASSERT_GT(leftKeys.size(), 5u);
    const std::size_t liveInLeft = engine::Texture2D::liveBytes();

    route.leave(left);
    game().frames(1);
    ASSERT_EQ(dump()["scene"], route.next);
    std::set<const engine::Texture2D*> shown;
    collectShown(engine::Director::getInstance()->getRunningScene(), shown);
    collectKeptByTheGame(shown);
    std::size_t shownBytes = 0;
    for (const engine::Texture2D* t : shown) shownBytes += t->byteSize();
    for (const std::string& key : leftKeys) {
        const engine::Texture2D* kept = cache->textureForKey(key);
        if (kept) {
            EXPECT_TRUE(shown.count(kept)) << key << " stayed though nothing shows it ";
        }
    }
    EXPECT_LT(engine::Texture2D::liveBytes(), liveInLeft);
    // What is still alive is what the new scene shows, and little else (labels' own pictures).
    EXPECT_LE(engine::Texture2D::liveBytes(), shownBytes + 4u * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Routes, SceneTextures, ::testing::ValuesIn(kRoutes),
                         [](const auto& param) {
                             return std::string(param.param.scene) + "_" + param.param.way;
                         });

}  // namespace
}  // namespace pelindra::testing
