// The desktop's music player handed in with the configuration hears the game's music.
#include <SDL_mixer.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "HostFixture.h"
#include "engine/platform/sdl/SdlMixerMusic.h"
#include "engine/services/AudioEngine.h"
#include "pelindra/pelindra.hpp"

namespace pelindra::testing {
namespace {

// SDL's dummy audio device stands in for a sound card: the mixer really decodes and mixes.
class DesktopMusic : public HostTest {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        music_ = engine::SdlMixerMusic::open(why);
        ASSERT_NE(music_, nullptr) << why;
        HostTest::SetUp();
    }
    // The game's end lets the player go before it closes the device.
    void TearDown() override {
        HostTest::TearDown();
        music_.reset();
    }

    std::unique_ptr<engine::SdlMixerMusic> music_;
};

TEST_F(DesktopMusic, TheMenusMusicTheBackgroundAndTheEndReachTheMixer) {
    const pelindra_audio player = pelindra::audio(*music_);
    config().audio = &player;
    config().draw = 0;
    ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    pelindra_surface_created(768, 1024);
    frames(30);
    ASSERT_EQ(runningSceneName(), "SplashActivity");
    EXPECT_FALSE(Mix_PlayingMusic());

    tap(398, 236);  // the splash's play image: the menu's music at 0.3
    frames(24);
    ASSERT_EQ(runningSceneName(), "HelloWorld");
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), engine::SdlMixerMusic::mixerVolume(0.3f));

    // In the background the track goes on unheard.
    pelindra_pause();
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(Mix_PlayingMusic());
    pelindra_resume();
    frames(1);
    EXPECT_EQ(Mix_VolumeMusic(-1), engine::SdlMixerMusic::mixerVolume(0.3f));

    // The game's end stops the track, and the music after it (the library's own silence, with
    // its clock) reaches the mixer no more.
    pelindra_shutdown();
    EXPECT_FALSE(Mix_PlayingMusic());
    engine::AudioEngine::getInstance()->playBackgroundMusic("BG.mp3", true);
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_FALSE(Mix_PlayingMusic());
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
}

}  // namespace
}  // namespace pelindra::testing
