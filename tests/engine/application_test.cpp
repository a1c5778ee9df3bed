/*
 * Checks that an Application is the registered instance for as long as it lives, and that run()
 * launches it and returns zero or not according to the launch result.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Game : Application {
    bool applicationDidFinishLaunching() override {
        ++launches;
        return launchSucceeds;
    }
    int launches = 0;
    bool launchSucceeds = true;
};

TEST(Application, RunLaunchesTheOneApplicationAndReportsItsResult) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        // The inner scope ends the game's life before the last check.
        Game game;
        EXPECT_EQ(Application::getInstance(), &game);
        EXPECT_EQ(game.run(), 0);
        game.launchSucceeds = false;
        EXPECT_NE(game.run(), 0);
        EXPECT_EQ(game.launches, 2);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
}  // namespace engine
