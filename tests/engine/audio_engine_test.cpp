/*
 * Checks the audio engine's music state and volumes, with time moved on by hand. Most tests run
 * the engine on its default backend or a NullAudioBackend and compare the state after so many
 * seconds. The last one puts a mock in its place to check which calls reach the backend and in
 * what order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NullAudioBackend.h"

namespace engine {
namespace {

using ::testing::InSequence;
using ::testing::Return;

// Runs `seconds` of game time in driver-sized frames.
void play(AudioEngine& audio, double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number loses none:
    // 1.5 s gives 90 frames and 2.5 s gives 150.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame)
        audio.advance(1.0 / 60.0);
}

TEST(AudioEngine, MusicRestartsWhenPlayedAgainAndKeepsGoingWhenSilent) {
    AudioEngine audio;
    EXPECT_FALSE(audio.state().music.has_value());

    audio.playBackgroundMusic("BG.mp3", true);
    play(audio, 1.5);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_NEAR(audio.state().position, 1.5, 1e-9);

    // Sound off: silent, but the track runs on.
    audio.setBackgroundMusicVolume(0.0f);
    // Zero volume is not a pause: the 2 s played in silence still count, taking the position from
    // 1.5 to 3.5.
    audio.setEffectsVolume(0.0f);
    play(audio, 2.0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_NEAR(audio.state().position, 3.5, 1e-9);

    // Sound on again: same position, audible.
    audio.setBackgroundMusicVolume(0.3f);
    audio.setEffectsVolume(1.0f);
    EXPECT_NEAR(audio.state().position, 3.5, 1e-9);

    // The main menu with sound on stops and starts the track: it begins again.
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("BG.mp3", true);
    // Compared exactly, since a restart sets the position afresh; the others are sums of many 1/60
    // steps and need a tolerance.
    EXPECT_EQ(audio.state().position, 0.0);
    play(audio, 0.5);

    const AudioEngine::State s = audio.state();
    EXPECT_EQ(s.music, "BG.mp3");
    EXPECT_TRUE(s.playing);
    EXPECT_TRUE(s.loop);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(s.effectsVolume, 1.0f);
    EXPECT_NEAR(s.position, 0.5, 1e-9);
}

TEST(AudioEngine, StoppingResetsAndTimeNoLongerCounts) {
    AudioEngine audio;
    audio.playBackgroundMusic("BG.mp3", false);
    play(audio, 1.0);
    audio.stopBackgroundMusic();
    // This second comes after the stop and must leave the position at zero.
    play(audio, 1.0);
    const AudioEngine::State s = audio.state();
    EXPECT_FALSE(s.playing);
    EXPECT_FALSE(s.music.has_value());
    EXPECT_EQ(s.position, 0.0);
}

TEST(AudioEngine, VolumesAreClampedToTheUnitRange) {
    AudioEngine audio;
    const struct {
        float asked, kept;
    } cases[] = {{0.3f, 0.3f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        audio.setBackgroundMusicVolume(c.asked);
        audio.setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.kept) << c.asked;
    }
}

TEST(NullAudioBackend, TrackOfKnownLengthWrapsWhenLoopedAndEndsOtherwise) {
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looped" : "once");
        auto backend = std::make_unique<NullAudioBackend>();
        // The length is set before the backend is moved into the engine, which owns it from then
        // on.
        backend->setMusicDuration(2.0);
        AudioEngine audio(std::move(backend));
        audio.playBackgroundMusic("BG.mp3", loop);
        play(audio, 2.5);
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), loop);
        // After 2.5 s of a 2 s track the looped one is 0.5 s into its second round, while the
        // other has ended and is back at zero.
        EXPECT_NEAR(audio.state().position, loop ? 0.5 : 0.0, 1e-9);
    }
}

class MockAudioBackend : public AudioBackend {
  public:
    MOCK_METHOD(bool, openMusic, (const std::string&), (override));
    MOCK_METHOD(void, playMusic, (bool), (override));
    MOCK_METHOD(void, stopMusic, (), (override));
    MOCK_METHOD(bool, isMusicPlaying, (), (const, override));
    MOCK_METHOD(double, musicPosition, (), (const, override));
    MOCK_METHOD(void, setMusicVolume, (float), (override));
    MOCK_METHOD(void, setEffectsVolume, (float), (override));
    MOCK_METHOD(void, advance, (double), (override));
};

TEST(AudioEngine, DrivesItsBackendAndSurvivesAMissingFile) {
    auto mock = std::make_unique<::testing::NiceMock<MockAudioBackend>>();
    // The reference stays good after the move below, because moving a unique_ptr hands over the
    // object without relocating it. NiceMock lets calls without an expectation, such as stopMusic,
    // pass without a warning.
    auto& backend = *mock;
    {
        // Expectations made in this scope must be met in the order written. They are set before
        // the engine is built, so calls from its constructor count too.
        InSequence order;
        EXPECT_CALL(backend, setMusicVolume(1.0f));
        EXPECT_CALL(backend, setEffectsVolume(1.0f));
        EXPECT_CALL(backend, openMusic("BG.mp3")).WillOnce(Return(true));
        EXPECT_CALL(backend, playMusic(true));
        EXPECT_CALL(backend, setMusicVolume(0.3f));
        EXPECT_CALL(backend, advance(0.25));
        EXPECT_CALL(backend, openMusic("missing.mp3")).WillOnce(Return(false));
    }
    // Only the missing file is asked for without looping, so this forbids starting it and leaves
    // playMusic(true) to the expectation above.
    EXPECT_CALL(backend, playMusic(false)).Times(0);
    AudioEngine audio(std::move(mock));
    audio.playBackgroundMusic("BG.mp3", true);
    audio.setBackgroundMusicVolume(0.3f);
    audio.advance(0.25);

    Log::getInstance().clear();
    audio.playBackgroundMusic("missing.mp3", false);
    // A failed open leaves no music at all; the track that played before it is not kept.
    EXPECT_FALSE(audio.state().music.has_value());
    EXPECT_TRUE(Log::getInstance().contains("AudioEngine: cannot open music \"missing.mp3\""));
}

}  // namespace
}  // namespace engine
