#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/host/DataDirectory.h"
#include "engine/platform/host/DesktopHostBridge.h"
#include "engine/platform/host/NoticeMessageBox.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/services/HostBridge.h"
#include "engine/services/MessageBox.h"

namespace {

struct DataDirectoryCase {
    // The environment the case runs in. A name that is not in the map reads as unset, which is not
    // the same as one mapped to an empty string.
    std::map<std::string, std::string> env;
    std::string expected;
};

TEST(DesktopDataDirectory, FollowsTheXdgRules) {
    const std::vector<DataDirectoryCase> cases = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/ana"}}, "/x/data/pelindra"},
        {{{"XDG_DATA_HOME", "/x/data/"}, {"HOME", "/home/ana"}}, "/x/data/pelindra"},
        {{{"HOME", "/home/ana"}}, "/home/ana/.local/share/pelindra"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ana/"}}, "/home/ana/.local/share/pelindra"},
        // A relative XDG_DATA_HOME is invalid and is passed over.
        {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ana"}}, "/home/ana/.local/share/pelindra"},
        {{{"HOME", "relative"}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // Answers as the C function does, with null for an unset name, so the result does not
        // depend on the real environment. The pointer is good for as long as the case's map is
        // left alone.
        const auto getenv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(engine::userDataDirectory("pelindra", getenv), c.expected)
            << "HOME=" << (c.env.count("HOME") ? c.env.at("HOME") : "(unset)");
    }
}

TEST(DesktopHostBridge, LogsEveryCallAndCountsItAsHandled) {
    engine::HostBridge::setBackend(std::make_unique<engine::DesktopHostBridge>());
    const std::size_t before = engine::Log::getInstance().lines().size();
    EXPECT_TRUE(engine::HostBridge::callStaticVoidMethod("com/x/Act", "showMore", "()V"));
    EXPECT_TRUE(engine::HostBridge::callStaticObjectMethod("com/x/Act", "getInstance",
                                                           "()Ljava/lang/Object;"));
    engine::HostBridge::setBackend(nullptr);
    const auto& lines = engine::Log::getInstance().lines();
    ASSERT_EQ(lines.size(), before + 2);  // one line each, and no "not found"
    EXPECT_NE(lines[before].find("com/x/Act.showMore()V"), std::string::npos) << lines[before];
    EXPECT_NE(lines[before + 1].find("getInstance()Ljava/lang/Object;"), std::string::npos);
}

TEST(NoticeMessageBox, ShowsTheNoticeInTheLogAndThroughTheHookAndReturns) {
    std::vector<std::string> hooked;
    // The hook writes to the local `hooked`, so the backend has to be gone before this test
    // returns.
    engine::MessageBox::setBackend(std::make_unique<engine::NoticeMessageBox>(
        [&](const std::string& notice) { hooked.push_back(notice); }));
    const std::size_t before = engine::Log::getInstance().lines().size();
    engine::showMessageBox("No network", "Oops");
    engine::showMessageBox("only text", "");
    engine::MessageBox::setBackend(nullptr);
    EXPECT_EQ(hooked, (std::vector<std::string>{"Oops: No network", "only text"}));
    const auto& lines = engine::Log::getInstance().lines();
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_NE(lines[before].find("Oops: No network"), std::string::npos);
    // With one of the two parts empty the other stands alone, without the colon.
    EXPECT_EQ(engine::NoticeMessageBox::noticeText("Title", ""), "Title");
}

TEST(DesktopWindow, FitsThreeByFourInsideTheScreenNeverAboveTheDesign) {
    struct Case {
        int usableW, usableH, w, h;
    };
    // Sizes are 3:4, at nine tenths of the side that decides: 1080 gives 972 high and 972 * 3 / 4
    // = 729 wide; 800 gives 720 wide and 960 high. Nine tenths of 1600 would be 1440, over the
    // design's 1024. The minimum wins over the screen, so 96x128 is taller than the 100 there are.
    const Case cases[] = {
        {1920, 1080, 729, 972},   // a wide screen: the height decides
        {2560, 1600, 768, 1024},  // room to spare: the design size
        {800, 1280, 720, 960},    // a narrow screen: the width decides
        {100, 100, 96, 128},      // tiny: a usable minimum
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        engine::SdlWindow::fitPortrait(c.usableW, c.usableH, w, h);
        EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
    }
}

}  // namespace
