// The log sink a phone gets, against a real liblog (Debian's writes to stderr as logcat would
// show the line: tag, priority letter, then the text).
#include <gtest/gtest.h>

#include <android/log.h>

#include <regex>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/android/AndroidLogSink.h"

namespace engine {
namespace {

TEST(AndroidLogSink, LevelsMapToTheLogsPriorities) {
    EXPECT_EQ(androidLogPriority(LogLevel::Chatter), ANDROID_LOG_INFO);
    EXPECT_EQ(androidLogPriority(LogLevel::Warning), ANDROID_LOG_WARN);
    EXPECT_EQ(androidLogPriority(LogLevel::Error), ANDROID_LOG_ERROR);
}

TEST(AndroidLogSink, EveryLineReachesTheLogTaggedPelindra) {
    Log::getInstance().clear();
    Log::getInstance().setEcho(false);
    Log::getInstance().setSink(&writeToAndroidLog);
    ::testing::internal::CaptureStderr();
    log("Touch Began");
    logWarning("store damaged: %d", 3);
    logError("no window");
    const std::string written = ::testing::internal::GetCapturedStderr();
    Log::getInstance().setSink(nullptr);
    Log::getInstance().clear();

    const struct {
        const char* priority;
        const char* text;
    } expected[] = {{"I", "Touch Began"}, {"W", "store damaged: 3"}, {"E", "no window"}};
    std::string rest = written;
    for (const auto& e : expected) {
        // "Pelindra W 12-26 05:59:44 23896 23896 store damaged: 3", in the order written.
        const std::regex line(std::string("Pelindra ") + e.priority + " [^\\n]* " + e.text + "\\n");
        std::smatch found;
        ASSERT_TRUE(std::regex_search(rest, found, line)) << e.text << " in:\n" << written;
        rest = found.suffix();
    }
}

}  // namespace
}  // namespace engine
