#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/HostBridge.h"
#include "engine/services/HostBridgeRecorder.h"
#include "engine/services/MessageBox.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// JNI spelling: class names use slashes instead of dots.
constexpr const char* kActivity = "com/kelvarion/pelindra/Pelindra";
// A JNI signature with no arguments and an object result, written as L, the class name and a
// semicolon. "()V" below is the same with no result.
constexpr const char* kReturnsActivity = "()Lcom/kelvarion/pelindra/Pelindra;";

// Installs a fresh recorder for the test and hands back a view of it.
HostBridgeRecorder& freshRecorder() {
    auto recorder = std::make_unique<HostBridgeRecorder>();
    HostBridgeRecorder& view = *recorder;
    HostBridge::setBackend(std::move(recorder));
    return view;
}

TEST(HostBridge, CallsReachTheHostInOrderWithTheirSignatures) {
    HostBridgeRecorder& host = freshRecorder();
    EXPECT_TRUE(HostBridge::callStaticObjectMethod(kActivity, "mainScreenFalse", kReturnsActivity));
    EXPECT_TRUE(HostBridge::callStaticObjectMethod(kActivity, "hideMore", kReturnsActivity));
    EXPECT_TRUE(HostBridge::callStaticVoidMethod("org/engine/lib/HostActivity",
                                                 "showInterstitialAd", "()V"));
    EXPECT_THAT(host.calls(),
                ElementsAre(HostCall{kActivity, "mainScreenFalse", kReturnsActivity},
                            HostCall{kActivity, "hideMore", kReturnsActivity},
                            HostCall{"org/engine/lib/HostActivity", "showInterstitialAd", "()V"}));
}

TEST(HostBridge, FailedLookUpDoesNothingButLogOneLine) {
    HostBridgeRecorder& host = freshRecorder();
    host.addMethod(kActivity, "showMore", kReturnsActivity);
    Log::getInstance().clear();

    // Wrong name, wrong signature, wrong class: none of them finds the method.
    EXPECT_FALSE(HostBridge::callStaticObjectMethod(kActivity, "showMoar", kReturnsActivity));
    EXPECT_FALSE(HostBridge::callStaticObjectMethod(kActivity, "showMore", "()V"));
    EXPECT_FALSE(HostBridge::callStaticObjectMethod("com/other/App", "showMore", kReturnsActivity));
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(host.failedLookups().size(), 3u);
    EXPECT_EQ(Log::getInstance().lines().size(), 3u);

    EXPECT_TRUE(HostBridge::callStaticObjectMethod(kActivity, "showMore", kReturnsActivity));
    EXPECT_THAT(host.calls(), ElementsAre(HostCall{kActivity, "showMore", kReturnsActivity}));
    EXPECT_EQ(Log::getInstance().lines().size(), 3u);
    HostBridge::setBackend(nullptr);
}

// A host left running for days: a million calls, each method named after its place in line,
// either all found or all missing.
TEST(HostBridge, AFloodKeepsTheRecentCallsInOrderAndCountsTheRest) {
    struct Case {
        const char* what;
        bool found;
    };
    for (const Case c : {Case{"calls", true}, Case{"failed look-ups", false}}) {
        HostBridgeRecorder& host = freshRecorder();
        if (!c.found) host.addMethod("nothing/Here", "none", "()V");
        constexpr std::size_t kFlood = 1000000;
        for (std::size_t i = 0; i < kFlood; ++i)
            HostBridge::callStaticVoidMethod(kActivity, ("m" + std::to_string(i)).c_str(), "()V");
        const std::vector<HostCall>& kept = c.found ? host.calls() : host.failedLookups();
        const std::size_t dropped = c.found ? host.droppedCalls() : host.droppedFailedLookups();
        EXPECT_LE(kept.size(), HostBridgeRecorder::kCapacity) << c.what;
        EXPECT_GE(kept.size(), HostBridgeRecorder::kCapacity * 3 / 4) << c.what;
        EXPECT_EQ(dropped + kept.size(), kFlood) << c.what;
        // The last ones, in order, none missing.
        for (std::size_t i = 0; i < kept.size(); ++i)
            ASSERT_EQ(kept[i].methodName, "m" + std::to_string(dropped + i)) << c.what << " " << i;
        EXPECT_TRUE((c.found ? host.failedLookups() : host.calls()).empty()) << c.what;
        host.clear();
        EXPECT_EQ(host.droppedCalls() + host.droppedFailedLookups(), 0u) << c.what;
    }
    HostBridge::setBackend(nullptr);
    Log::getInstance().clear();
}

// showMessageBox takes the text first, while Shown holds the title first. The first box has two
// different strings, so a swap would show; the second, with equal strings, could not reveal one.
TEST(MessageBox, BoxesAreRecordedInOrderWithTitleAndTextApart) {
    auto recorder = std::make_unique<MessageBoxRecorder>();
    MessageBoxRecorder& boxes = *recorder;
    MessageBox::setBackend(std::move(recorder));

    showMessageBox("the text", "the title");
    showMessageBox("AdColony Video Compelte", "AdColony Video Compelte");
    EXPECT_THAT(boxes.shown(), ElementsAre(MessageBoxRecorder::Shown{"the title", "the text"},
                                           MessageBoxRecorder::Shown{"AdColony Video Compelte",
                                                                     "AdColony Video Compelte"}));
    // This gives up the recorder that boxes refers to, so boxes must not be used afterwards.
    MessageBox::setBackend(nullptr);
}

// A game left running shows a box after every advertisement: the recorder keeps the recent ones.
TEST(MessageBox, AFloodKeepsTheRecentBoxesInOrder) {
    auto recorder = std::make_unique<MessageBoxRecorder>();
    MessageBoxRecorder& boxes = *recorder;
    MessageBox::setBackend(std::move(recorder));
    // The extra 3 makes the flood end away from a whole multiple of the capacity.
    constexpr std::size_t kFlood = MessageBoxRecorder::kCapacity * 5 + 3;
    for (std::size_t i = 0; i < kFlood; ++i)
        showMessageBox(("box " + std::to_string(i)).c_str(), "title");
    const std::vector<MessageBoxRecorder::Shown>& kept = boxes.shown();
    EXPECT_LE(kept.size(), MessageBoxRecorder::kCapacity);
    EXPECT_GE(kept.size(), MessageBoxRecorder::kCapacity * 3 / 4);
    // The last ones, in order, none missing.
    const std::size_t first = kFlood - kept.size();
    // The first kept number comes from the totals alone. With a capacity of 100 the flood would be
    // 503 boxes, and if 80 were kept they would have to start at "box 423".
    for (std::size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i].text, "box " + std::to_string(first + i)) << i;
    MessageBox::setBackend(nullptr);
}

}  // namespace
}  // namespace engine
