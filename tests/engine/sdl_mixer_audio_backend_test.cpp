/*
 * Plays real music through an audio engine on top of the SDL_mixer backend, then checks the result
 * twice: in the engine's own state and by asking the mixer directly. The fixture builds backend
 * and engine anew for each test. The last test needs no device, since it calls the static volume
 * conversion alone.
 */
#include "engine/platform/sdl/SdlMixerAudioBackend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/services/AudioEngine.h"

namespace {

// SDL's dummy audio device stands in for a sound card; the music really is decoded and mixed.
class SdlMixerBackend : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before create(): SDL reads this variable when it opens audio. The 1 replaces a
        // value already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::FileUtils::getInstance()->setSearchPaths({PELINDRA_ASSETS});
        std::string why;
        auto backend = engine::SdlMixerAudioBackend::create(why);
        ASSERT_NE(backend, nullptr) << why;
        audio_ = std::make_unique<engine::AudioEngine>(std::move(backend));
    }
    void TearDown() override {
        audio_.reset();
        // The search paths belong to a shared instance and would otherwise outlast this fixture.
        engine::FileUtils::getInstance()->setSearchPaths({});
    }

    std::unique_ptr<engine::AudioEngine> audio_;
};

TEST_F(SdlMixerBackend, TheMusicLoopsAndStops) {
    audio_->playBackgroundMusic("BG.mp3", true);
    const auto playing = audio_->state();
    EXPECT_EQ(playing.music, "BG.mp3");
    EXPECT_TRUE(playing.playing);
    EXPECT_TRUE(playing.loop);
    EXPECT_TRUE(Mix_PlayingMusic());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(audio_->state().position, 0.0);
}

TEST_F(SdlMixerBackend, AMissingTrackIsNotPlayedAndStopsTheOldOne) {
    audio_->playBackgroundMusic("BG.mp3", true);
    audio_->playBackgroundMusic("no-such-track.mp3", true);
    // The failed start must not leave BG.mp3 sounding under a state that names no track.
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio_->state().music.has_value());
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlMixerBackend, VolumesFollowTheGameAndSilenceKeepsTheTrackPlaying) {
    audio_->playBackgroundMusic("BG.mp3", true);
    audio_->setBackgroundMusicVolume(0.3f);
    audio_->setEffectsVolume(1.0f);
    // Passing -1 asks for the volume without changing it. Of the mixer's 128 steps, 0.3 is 38.4,
    // held as 38.
    EXPECT_EQ(Mix_VolumeMusic(-1), 38);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);
    // The background: both silent, the music goes on unheard.
    audio_->setBackgroundMusicVolume(0.0f);
    audio_->setEffectsVolume(0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    // Starting the track again while silent stays silent.
    audio_->playBackgroundMusic("BG.mp3", true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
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
    // Values beyond either end are clamped: 1.5 gives full volume, -0.2 gives 0. NaN compares
    // false with everything, so it needs an outcome of its own, silence.
    for (const auto& c : cases)
        EXPECT_EQ(engine::SdlMixerAudioBackend::mixerVolume(c.volume), c.mixer) << c.volume;
}

}  // namespace
