#include "GameFixture.h"
#include "engine/core/SceneRegistry.h"

namespace pelindra::testing {
namespace {

class SceneAssets : public GameFixture {};

// Every scene of the game, opened and left running for two seconds (animations turn over their
// frames), finds every picture and sheet frame it asks for among the generated assets.
TEST_F(SceneAssets, EverySceneFindsAllItsArt) {
    boot();
    for (const std::string& name : engine::SceneRegistry::getInstance().names()) {
        engine::Log::getInstance().clear();
        ASSERT_TRUE(game().openScene(name));
        game().wait(2);
        for (const std::string& line : engine::Log::getInstance().lines()) {
            EXPECT_EQ(line.rfind("TextureCache: cannot load", 0), std::string::npos)
                << name << ": " << line;
            EXPECT_EQ(line.rfind("SpriteFrameCache:", 0), std::string::npos)
                << name << ": " << line;
        }
    }
}

}  // namespace
}  // namespace pelindra::testing
