// The Android log sink: each line to logcat under "Pelindra", at its level's priority.
#include "engine/platform/android/AndroidLogSink.h"

#include <android/log.h>

namespace engine {

int androidLogPriority(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return ANDROID_LOG_WARN;
        case LogLevel::Error:
            return ANDROID_LOG_ERROR;
        case LogLevel::Chatter:
            break;
    }
    return ANDROID_LOG_INFO;
}

void writeToAndroidLog(LogLevel level, const char* line, void*) {
    __android_log_write(androidLogPriority(level), kAndroidLogTag, line);
}

}  // namespace engine
