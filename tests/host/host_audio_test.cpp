// A host's own music player, handed in with the configuration, hears the game's whole music life.
#include <cstddef>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "engine/services/AudioEngine.h"

namespace pelindra::testing {
namespace {

// What the host's player was told, one line a call.
struct Player {
    std::vector<std::string> calls;

    std::vector<std::string> take() {
        std::vector<std::string> told;
        told.swap(calls);
        return told;
    }
    static void play(const char* file, int loop, void* self) {
        static_cast<Player*>(self)->calls.push_back(std::string("play ") + file +
                                                    (loop ? " looping" : " once"));
    }
    static void stop(void* self) { static_cast<Player*>(self)->calls.push_back("stop"); }
    static void volume(float v, void* self) {
        static_cast<Player*>(self)->calls.push_back("volume " + std::to_string(v).substr(0, 4));
    }
};

class HostAudio : public HostTest {
  protected:
    void SetUp() override {
        found_ = &engine::AudioEngine::getInstance()->backend();
        HostTest::SetUp();
    }

    // The game's end lets the player go (it lives no longer than the test) and puts back the
    // music the library had before.
    void TearDown() override {
        HostTest::TearDown();
        EXPECT_EQ(&engine::AudioEngine::getInstance()->backend(), found_);
    }

    Player player;
    pelindra_audio audio{&Player::play, &Player::stop, &Player::volume, &player};
    engine::AudioBackend* found_ = nullptr;  // the music in force before the test
};

TEST_F(HostAudio, TheHostsPlayerHearsTheMenuTheSoundButtonAndTheBackground) {
    config().audio = &audio;
    config().draw = 0;
    ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    // The player hears the volume in force as it takes over.
    const std::vector<std::string> takeover = player.take();
    ASSERT_EQ(takeover.size(), 1u);
    EXPECT_EQ(takeover[0].rfind("volume ", 0), 0u);
    pelindra_surface_created(768, 1024);
    frames(30);
    ASSERT_EQ(runningSceneName(), "SplashActivity");
    EXPECT_EQ(player.take(), std::vector<std::string>{});

    tap(398, 236);  // the splash's play image
    frames(24);
    ASSERT_EQ(runningSceneName(), "HelloWorld");
    EXPECT_EQ(player.take(), (std::vector<std::string>{"play BG.mp3 looping", "volume 0.30"}));

    tap(350, 70);  // the sound button: off, then on
    EXPECT_EQ(player.take(), std::vector<std::string>{"volume 0.00"});
    tap(350, 70);
    EXPECT_EQ(player.take(), std::vector<std::string>{"volume 0.30"});

    pelindra_pause();
    EXPECT_EQ(player.take(), std::vector<std::string>{"volume 0.00"});
    pelindra_resume();
    frames(1);
    EXPECT_EQ(player.take(), std::vector<std::string>{"volume 0.30"});

    // The same player handed in again (an activity made again) keeps the music going.
    ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    EXPECT_EQ(player.take(), std::vector<std::string>{});
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

// A host built against the header before the player existed is still understood, and its
// configuration leaves the player in force.
TEST_F(HostAudio, AConfigurationWithoutAPlayerKeepsTheOneInForce) {
    config().audio = &audio;
    ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    player.take();
    pelindra_config older = config();
    older.size = offsetof(pelindra_config, audio);
    EXPECT_EQ(pelindra_configure(&older), PELINDRA_APPLIED);
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(player.take(), std::vector<std::string>{"volume 0.50"});
}

// Once the game has ended the library calls the player no more, and the same player handed in
// to the next game (a host whose player object is made again in the same place) takes over.
TEST_F(HostAudio, AfterShutdownThePlayerIsLetGoAndTheNextGameTakesItAgain) {
    config().audio = &audio;
    ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    player.take();
    pelindra_shutdown();
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(player.take(), std::vector<std::string>{});
    EXPECT_EQ(&engine::AudioEngine::getInstance()->backend(), found_);

    ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    EXPECT_EQ(player.take(), std::vector<std::string>{"volume 0.50"});
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(player.take(), std::vector<std::string>{"volume 0.25"});
}

}  // namespace
}  // namespace pelindra::testing
