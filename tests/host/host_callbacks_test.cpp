// The host's notices of a video advertisement: each arrives under its neutral name and under
// the ad network's name of the first header, and both do the same.
#include "HostFixture.h"
#include "engine/services/UserDefault.h"

namespace pelindra::testing {
namespace {

class HostCallbacks : public HostTest {};

TEST_F(HostCallbacks, NativeAndJavaLoadsAnswerTheSameJniVersion) {
    EXPECT_EQ(pelindra_load(), 0x00010004);
    EXPECT_EQ(pelindra_on_load(nullptr), 0x00010004);
}

TEST_F(HostCallbacks, EitherNameOfAnAdNoticeReachesTheGame) {
    struct Case {
        const char* names;
        void (*available)();
        void (*shown)();
    };
    const Case cases[] = {
        {"neutral", &pelindra_video_ad_available, &pelindra_video_ad_shown},
        {"first header's", &pelindra_ad_colony_ad_available, &pelindra_ad_colony_video_shown},
    };
    config().draw = 0;
    ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    pelindra_surface_created(768, 1024);
    frames(1);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const Case& c : cases) {
        c.available();
        EXPECT_TRUE(store->getBoolForKey("isAdColonyAdAvailable", false)) << c.names;
        c.shown();
        EXPECT_FALSE(store->getBoolForKey("isAdColonyAdAvailable", true)) << c.names;
    }
}

}  // namespace
}  // namespace pelindra::testing
