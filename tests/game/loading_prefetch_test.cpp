// While the loading screen shows, the activity it opens has its pictures decoded on a worker:
// the activity is built exactly as it would be without, and nothing decoded outlives it.

#include <string>

#include "SceneFixture.h"
#include "dressup/Dressup.h"
#include "engine/assets/PicturePrefetch.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/SceneRegistry.h"
#include "frame/GameState.h"
#include "shell/Loading_screen.h"

namespace pelindra::testing {
namespace {

class LoadingPrefetch : public SceneFixture<Loading_screen> {
  protected:
    // The loading screen on its way to the dress-up room, its worker through its list.
    Loading_screen& loadingWithEverythingDecoded() {
        state::four_d = 1;
        Loading_screen& loading = openScene("Loading_screen", 1);
        EXPECT_NE(loading.prefetching(), nullptr);
        if (loading.prefetching()) loading.prefetching()->waitUntilDone();
        return loading;
    }
};

// A picture decoded for the room that its build does not read (the shelf) goes with the
// loading screen's prefetch once the room is built.
TEST_F(LoadingPrefetch, TheActivityTakesItsPicturesAndNothingStaysBehind) {
    boot();
    auto& registry = engine::SceneRegistry::getInstance();
    registry.add("Dressup", &Dressup::scene, [] {
        std::vector<std::string> pictures = Dressup::pictures();
        pictures.emplace_back("shelf.png");
        return pictures;
    });
    // Held past its frame, so that only the build can have let go of what it decoded.
    const engine::RefPtr<Loading_screen> loading(&loadingWithEverythingDecoded());
    // Most of the room's twenty megabytes wait decoded.
    EXPECT_GT(engine::PicturePrefetch::liveBytes(), 8u << 20);
    game().wait(1.0f);
    registry.add("Dressup", &Dressup::scene, &Dressup::pictures);
    ASSERT_EQ(dump()["scene"], "Dressup");
    EXPECT_EQ(loading->prefetching(), nullptr);
    EXPECT_EQ(engine::PicturePrefetch::liveBytes(), 0u);
}

TEST_F(LoadingPrefetch, LeavingBeforeTheBuildFreesWhatWasDecoded) {
    Loading_screen& loading = loadingWithEverythingDecoded();
    ASSERT_GT(engine::PicturePrefetch::liveBytes(), 0u);
    loading.keyBackClicked();
    game().frames(2);
    ASSERT_EQ(dump()["scene"], "Level_selection");
    EXPECT_EQ(engine::PicturePrefetch::liveBytes(), 0u);
    EXPECT_EQ(state::four_d, 0) << "the abandoned choice is forgotten";
}

TEST_F(LoadingPrefetch, NoFlagRaisedDecodesNothing) {
    EXPECT_EQ(openScene("Loading_screen", 1).prefetching(), nullptr);
}

// The same visit with the worker done and with no worker at all: the same room, node for node,
// and the same log.
TEST_F(LoadingPrefetch, TheRoomIsBuiltTheSameWithOrWithoutItsPicturesDecodedAhead) {
    auto visit = [this](bool ahead) {
        FreshGameState::restore();
        engine::TextureCache::destroyInstance();
        boot();
        engine::SceneRegistry::getInstance().add("Dressup", &Dressup::scene,
                                                 ahead ? &Dressup::pictures : nullptr);
        engine::Log::getInstance().clear();
        state::four_d = 1;
        Loading_screen& loading = openScene("Loading_screen", 1);
        EXPECT_EQ(loading.prefetching() != nullptr, ahead);
        if (ahead) loading.prefetching()->waitUntilDone();
        game().wait(1.5f);
        nlohmann::json d = dump();
        EXPECT_EQ(d["scene"], "Dressup");
        game_.reset();
        return d;
    };
    const nlohmann::json without = visit(false);
    const nlohmann::json ahead = visit(true);
    EXPECT_EQ(ahead["nodes"], without["nodes"]);
    EXPECT_EQ(ahead["log"], without["log"]);
    EXPECT_EQ(ahead["frame"], without["frame"]);
}

}  // namespace
}  // namespace pelindra::testing
