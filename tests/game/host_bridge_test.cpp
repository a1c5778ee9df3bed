#include "GameFixture.h"
#include "engine/services/HostBridgeRecorder.h"

namespace pelindra::testing {
namespace {

class HostBridge : public GameFixture {};

// Keeps the order and repeats of the recorded calls, so comparing the result checks both. The dump
// must hold "host_calls", because operator[] on a const json does not add a missing key.
std::vector<std::string> methods(const nlohmann::json& d) {
    std::vector<std::string> out;
    for (const auto& call : d["host_calls"]) out.push_back(call["method"]);
    return out;
}

TEST_F(HostBridge, EachSceneCallsThePromotionMethodsInItsOrder) {
    struct Case {
        const char* scene;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"SplashActivity", {"hideMore"}},
        {"HelloWorld", {"mainScreenTrue", "showMore"}},
        {"Level_selection", {"mainScreenFalse", "showInterstitialAd", "showMore"}},
        {"Loading_screen", {"mainScreenFalse", "hideMore"}},
    };
    for (const Case& c : cases) {
        boot();
        game().frames(1);
        // Calls made while booting would otherwise head the list and break the exact comparison.
        game().hostCalls().clear();
        ASSERT_TRUE(game().openScene(c.scene));
        game().frames(2);
        EXPECT_EQ(methods(dump()), c.calls) << c.scene;
        game_.reset();
    }
}

TEST_F(HostBridge, TheInterstitialIsAVoidCallOnTheActivitysBaseClass) {
    boot();
    game().openScene("Level_selection");
    game().frames(2);
    bool found = false;
    // Held in a local because the loop walks a reference into it, and a temporary dump could be
    // gone before the first step.
    const auto d = dump();
    for (const auto& call : d["host_calls"]) {
        if (call["method"] != "showInterstitialAd") continue;
        found = true;
        EXPECT_EQ(call["signature"], "()V");
    }
    // Without this the test would pass when the call was never made, since the loop would check
    // nothing.
    EXPECT_TRUE(found);
}

TEST_F(HostBridge, AFailedLookUpDoesNothing) {
    boot();
    game().hostCalls().clear();
    game().hostCalls().addMethod("nothing/Here", "none", "()V");  // now only that one exists
    game().openScene("HelloWorld");
    game().frames(2);
    EXPECT_TRUE(dump()["host_calls"].empty());
    EXPECT_EQ(game().hostCalls().failedLookups().size(), 2u);  // mainScreenTrue, showMore
    EXPECT_EQ(dump()["scene"], "HelloWorld");
}

// A child holding the back key on the main menu: each press asks the host for the activity.
TEST_F(HostBridge, AFloodOfBackKeysKeepsTheRecentCallsAndTheDumpCountsTheRest) {
    boot();
    game().openScene("HelloWorld");
    game().frames(2);
    game().hostCalls().clear();
    constexpr std::size_t kPresses = 3 * engine::HostBridgeRecorder::kCapacity;
    for (std::size_t i = 0; i < kPresses; ++i) game().back();
    game().frames(1);
    const auto d = dump();
    const std::vector<std::string> kept = methods(d);
    EXPECT_LE(kept.size(), engine::HostBridgeRecorder::kCapacity);
    EXPECT_EQ(d["host_calls_dropped"].get<std::size_t>() + kept.size(), kPresses);
    EXPECT_EQ(kept, std::vector<std::string>(kept.size(), "getInstance"));
    EXPECT_EQ(d["scene"], "HelloWorld");

    game().hostCalls().clear();
    game().back();
    EXPECT_EQ(methods(dump()), std::vector<std::string>{"getInstance"});
    EXPECT_EQ(dump()["host_calls_dropped"], 0);
}

TEST_F(HostBridge, AdvertisementCallbacksShowABoxAndStoreTheFlag) {
    boot();
    game().hostCallback("isAdColonyAdAvailable", "");
    auto d = dump();
    ASSERT_EQ(d["message_boxes"].size(), 1u);
    EXPECT_EQ(d["message_boxes"][0]["title"], "AdColony ad Available");
    EXPECT_EQ(d["message_boxes"][0]["text"], "AdColony ad Available");
    EXPECT_EQ(d["store"]["isAdColonyAdAvailable"], true);
    game().hostCallback("AdColonyVideoShown", "");
    // The dump is a snapshot, so it is taken again to see the second box and the lowered flag.
    d = dump();
    ASSERT_EQ(d["message_boxes"].size(), 2u);
    EXPECT_EQ(d["message_boxes"][1]["text"], "AdColony Video Compelte");
    EXPECT_EQ(d["store"]["isAdColonyAdAvailable"], false);
}

}  // namespace
}  // namespace pelindra::testing
