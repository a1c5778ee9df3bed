// The desktop's music player over SDL2_mixer: a track looping or once, stopping, the volume.
#include "engine/platform/sdl/SdlMixerMusic.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace {

// SDL's dummy audio device stands in for a sound card; the music really is decoded and mixed.
class SdlMixerPlayer : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::getInstance().clear();
        engine::FileUtils::getInstance()->setSearchPaths({PELINDRA_ASSETS});
        std::string why;
        music_ = engine::SdlMixerMusic::open(why);
        ASSERT_NE(music_, nullptr) << why;
    }
    void TearDown() override {
        music_.reset();
        engine::FileUtils::getInstance()->setSearchPaths({});
    }

    std::unique_ptr<engine::SdlMixerMusic> music_;
};

TEST_F(SdlMixerPlayer, ATrackPlaysLoopingOrOnceUntilItIsStopped) {
    for (const bool loop : {true, false}) {
        music_->play("BG.mp3", loop);
        EXPECT_TRUE(Mix_PlayingMusic()) << loop;
        music_->stop();
        EXPECT_FALSE(Mix_PlayingMusic()) << loop;
    }
    // Stopping twice, or with nothing playing, is harmless.
    music_->stop();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlMixerPlayer, AMissingTrackIsSaidAndSilencesTheOldOne) {
    music_->play("BG.mp3", true);
    music_->play("no-such-track.mp3", true);
    EXPECT_FALSE(Mix_PlayingMusic());
    bool said = false;
    for (const std::string& line : engine::Log::getInstance().lines())
        said = said || line.find("no-such-track.mp3") != std::string::npos;
    EXPECT_TRUE(said);
    // The next track plays again.
    music_->play("BG.mp3", true);
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(SdlMixerPlayer, SilenceKeepsTheTrackPlaying) {
    music_->play("BG.mp3", true);
    music_->setVolume(0.3f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 38);
    // The background: silent, the music goes on unheard.
    music_->setVolume(0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(Mix_PlayingMusic());
    // Starting the track again while silent stays silent.
    music_->play("BG.mp3", true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST(SdlMixerVolume, MapsTheGamesScaleOntoTheMixers) {
    const struct {
        float volume;
        int mixer;
    } cases[] = {{0.0f, 0},
                 {0.3f, 38},
                 {1.0f, MIX_MAX_VOLUME},
                 {1.5f, MIX_MAX_VOLUME},
                 {-0.2f, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(engine::SdlMixerMusic::mixerVolume(c.volume), c.mixer) << c.volume;
}

}  // namespace
