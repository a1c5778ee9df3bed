// Low memory: the library lets go of what the running scene does not show, and the scene and
// the ones after it are built and drawn as they would have been.
#include <vector>

#include "../game/FreshGameState.h"
#include "HostFixture.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/render/GlesRenderer.h"

namespace pelindra::testing {
namespace {

using Picture = std::vector<std::uint8_t>;

// The caches as the game left them.
struct Held {
    std::size_t textures = 0;
    std::size_t bytes = 0;
    std::size_t frames = 0;
};

Held held() {
    const engine::TextureCache* textures = engine::TextureCache::getInstance();
    return {textures->cachedTextureCount(), textures->cachedTextureBytes(),
            engine::SpriteFrameCache::getInstance()->spriteFrameCount()};
}

class TrimMemory : public HostTest {
  protected:
    // A tap at design points (y up), as the driver's scripts give them, then the game's answer.
    static void tap(float x, float y) {
        HostTest::tap(x, y);
        frames(10);
    }

    static Picture picture() {
        Picture rgba;
        int w = 0, h = 0;
        auto* renderer =
            dynamic_cast<engine::GlesRenderer*>(engine::Director::getInstance()->getRenderer());
        EXPECT_TRUE(renderer && renderer->readFrame(rgba, w, h));
        return rgba;
    }

    // One game from the start: into the dress-up, four things chosen from its panels (each
    // choice leaves the one before unshown), then, with the memory trimmed there or not, two
    // more chosen and on through the loading screen to the scene after. The pictures along the
    // way, and what the caches held around the trim.
    std::vector<Picture> play(bool trim, Held& before, Held& after) {
        FreshGameState::restore();
        engine::testing::ScratchDir data;
        pelindra_config c = config();
        const std::string dataPath = data.path();
        c.data_path = dataPath.c_str();
        EXPECT_EQ(pelindra_configure(&c), PELINDRA_APPLIED);
        pelindra_surface_created(768, 1024);
        frames(5);
        tap(398, 236);
        tap(630, 74);
        tap(550, 300);
        frames(72);
        EXPECT_EQ(runningSceneName(), "Dressup");
        const float choices[][2] = {{718, 740}, {700, 338}, {569, 512}, {718, 668},
                                    {669, 630}, {569, 512}, {718, 596}, {700, 874},
                                    {569, 512}, {718, 524}, {700, 848}, {569, 512}};
        for (const auto& [x, y] : choices) tap(x, y);
        std::vector<Picture> pictures{picture()};
        before = held();
        if (trim) pelindra_trim_memory(80);
        after = held();
        frames(1);
        pictures.push_back(picture());
        const float more[][2] = {{718, 452}, {700, 372}, {569, 512},
                                 {718, 380}, {700, 537}, {569, 512}};
        for (const auto& [x, y] : more) tap(x, y);
        pictures.push_back(picture());
        tap(69, 819);
        frames(30);
        tap(69, 119);
        frames(120);
        EXPECT_EQ(runningSceneName(), "MakeUp") << "the scene after the dress-up";
        pictures.push_back(picture());
        pelindra_shutdown();
        return pictures;
    }
};

TEST_F(TrimMemory, WhatTheSceneNoLongerShowsGoesAndEveryPictureStaysTheSame) {
    auto gl = hostContext(768, 1024);
    if (!gl) GTEST_SKIP() << "no EGL here";
    Held untrimmedBefore, untrimmedAfter, before, after;
    const std::vector<Picture> untrimmed = play(false, untrimmedBefore, untrimmedAfter);
    const std::vector<Picture> trimmed = play(true, before, after);

    EXPECT_LT(after.textures, before.textures) << "the choices replaced leave textures to let go";
    EXPECT_LT(after.bytes, before.bytes);
    EXPECT_LT(after.frames, before.frames) << "the panels' sheets show no frame of their own";
    EXPECT_EQ(logCount("Memory: trimmed at level 80: " +
                       std::to_string(before.textures - after.textures) + " textures (" +
                       std::to_string(before.bytes - after.bytes) + " bytes)"),
              1);
    // Untrimmed, the caches keep what they had; trimmed, the game goes on as it would have.
    EXPECT_EQ(untrimmedAfter.textures, untrimmedBefore.textures);
    ASSERT_EQ(trimmed.size(), untrimmed.size());
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        EXPECT_FALSE(trimmed[i].empty());
        EXPECT_TRUE(trimmed[i] == untrimmed[i]) << "picture " << i << " differs after the trim";
        if (i > 1) {
            EXPECT_FALSE(trimmed[i] == trimmed[i - 1]) << "picture " << i << " shows a change";
        }
    }
}

}  // namespace
}  // namespace pelindra::testing
