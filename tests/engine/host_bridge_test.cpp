#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/JavaBridgeRecorder.h"
#include "engine/services/MessageBox.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

constexpr const char* kActivity = "com/kelvarion/pelindra/Pelindra";
constexpr const char* kReturnsActivity = "()Lcom/kelvarion/pelindra/Pelindra;";

// Installs a fresh recorder for the test and hands back a view of it.
JavaBridgeRecorder& freshRecorder() {
    auto recorder = std::make_unique<JavaBridgeRecorder>();
    JavaBridgeRecorder& view = *recorder;
    JavaBridge::setBackend(std::move(recorder));
    return view;
}

TEST(JavaBridge, CallsReachTheHostInOrderWithTheirSignatures) {
    JavaBridgeRecorder& host = freshRecorder();
    EXPECT_TRUE(JavaBridge::callStaticObjectMethod(kActivity, "mainScreenFalse", kReturnsActivity));
    EXPECT_TRUE(JavaBridge::callStaticObjectMethod(kActivity, "hideMore", kReturnsActivity));
    EXPECT_TRUE(JavaBridge::callStaticVoidMethod("org/engine/lib/HostActivity",
                                                 "showInterstitialAd", "()V"));
    EXPECT_THAT(host.calls(),
                ElementsAre(HostCall{kActivity, "mainScreenFalse", kReturnsActivity},
                            HostCall{kActivity, "hideMore", kReturnsActivity},
                            HostCall{"org/engine/lib/HostActivity", "showInterstitialAd", "()V"}));
}

TEST(JavaBridge, FailedLookUpDoesNothingButLogOneLine) {
    JavaBridgeRecorder& host = freshRecorder();
    host.addMethod(kActivity, "showMore", kReturnsActivity);
    Log::getInstance().clear();

    // Wrong name, wrong signature, wrong class: none of them finds the method.
    EXPECT_FALSE(JavaBridge::callStaticObjectMethod(kActivity, "showMoar", kReturnsActivity));
    EXPECT_FALSE(JavaBridge::callStaticObjectMethod(kActivity, "showMore", "()V"));
    EXPECT_FALSE(JavaBridge::callStaticObjectMethod("com/other/App", "showMore", kReturnsActivity));
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(host.failedLookups().size(), 3u);
    EXPECT_EQ(Log::getInstance().lines().size(), 3u);

    EXPECT_TRUE(JavaBridge::callStaticObjectMethod(kActivity, "showMore", kReturnsActivity));
    EXPECT_THAT(host.calls(), ElementsAre(HostCall{kActivity, "showMore", kReturnsActivity}));
    EXPECT_EQ(Log::getInstance().lines().size(), 3u);
    JavaBridge::setBackend(nullptr);
}

TEST(MessageBox, BoxesAreRecordedInOrderWithTitleAndTextApart) {
    auto recorder = std::make_unique<MessageBoxRecorder>();
    MessageBoxRecorder& boxes = *recorder;
    MessageBox::setBackend(std::move(recorder));

    showMessageBox("the text", "the title");
    showMessageBox("AdColony Video Compelte", "AdColony Video Compelte");
    EXPECT_THAT(boxes.shown(), ElementsAre(MessageBoxRecorder::Shown{"the title", "the text"},
                                           MessageBoxRecorder::Shown{"AdColony Video Compelte",
                                                                     "AdColony Video Compelte"}));
    MessageBox::setBackend(nullptr);
}

}  // namespace
}  // namespace engine
